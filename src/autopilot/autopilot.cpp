#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/gameplay/Detach.h"
#include "game/gameplay/HorizontalRotation.h"
#include "game/gameplay/Hurdles.h"
#include "game/gameplay/hurdleVerticla.h"
#include "game/gameplay/hurdle_motion.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/tween/easing.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

using namespace sp;
using sp::vehicle::PlayerControls;
using sp::vehicle::VehicleController;

namespace {

// How long an engaged autopilot leaves the showroom to the player before it picks the shown
// vehicle itself.
constexpr float kPickAfter = 0.5f;
constexpr const char* kSelectOperation = "VehicleShowroom.SelectVehicle";
// What a player sees: a wide window, and hurdles no farther than this.
constexpr float kScreenAspect = 16.0f / 9.0f;
constexpr float kSightRange = 120.0f;
// A moving hurdle is seen heading on at its present pace for this long.
constexpr float kSeenHeading = 1.0f;

// Presses the showroom's select button, as a player's tap would; there is none while the shown
// vehicle is locked.
bool pressSelect() {
  for (Button* b : engine().findObjectsOfType<Button>()) {
    if (!b->isActiveAndEnabled() || !b->interactable) continue;
    for (const ClickAction& a : b->onClick)
      if (a.operation == kSelectOperation) {
        b->click();
        return true;
      }
  }
  return false;
}

// The parking spot's collider: its top face, the way it faces and its size.
std::optional<ParkingBay> findBay() {
  std::optional<ParkingBay> bay;
  engine().forEachActiveObject([&](Object& o) {
    if (bay || o.tag() != "Parking") return;
    const auto* box = o.getComponent<BoxCollider>();
    if (!box) return;
    const Transform& t = o.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    bay = ParkingBay{t.transformPoint(box->center) + t.up() * (box->size.y * scale.y * 0.5f), t.forward(),
                     {box->size.x * scale.x, box->size.z * scale.z}};
  });
  return bay;
}

Obb worldBox(const BoxCollider& c) {
  const Transform& t = c.transform();
  return {t.transformPoint(c.center), t.rotation(), c.size * glm::abs(t.lossyScale()) * 0.5f};
}

// The hurdle's boxes all along its motion: the driven coordinate or angle from its start to
// its target, over the whole range the easing curve covers (some overshoot).
std::vector<Obb> sweepOf(const HurdleMotion& m, const std::vector<Obb>& local) {
  const auto axis = tween::axisFromName(m.axis);
  if (!axis) return {};
  const int i = static_cast<int>(*axis);
  float lo = 0.0f, hi = 1.0f;
  for (int k = 0; k <= 40; ++k) {
    const float f = tween::evaluate(m.easeType, k / 40.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  const Transform& t = m.transform();
  const Transform* parent = t.parent();
  const Quat parentRotation = parent ? parent->rotation() : Quat{1.0f, 0.0f, 0.0f, 0.0f};
  auto toWorld = [&](Vec3 p) { return parent ? parent->transformPoint(p) : p; };
  const bool rotates = dynamic_cast<const HorizontalRotation*>(&m) != nullptr;
  const Vec3 start = rotates ? t.localEulerAngles() : t.localPosition();
  const float span = rotates ? wrapAngle(m.value - start[i]) : m.value - start[i];
  // A sample every 5 degrees or every half metre.
  // Clamped before the conversion: a far target would overflow an int (and NaN has no value).
  const float samples = std::ceil(std::abs(span) * (hi - lo) / (rotates ? 5.0f : 0.5f));
  const int n = samples < 200.0f ? std::max(1, static_cast<int>(samples)) : 200;
  std::vector<Obb> out;
  for (int k = 0; k <= n; ++k) {
    Vec3 v = start;
    v[i] += span * (lo + (hi - lo) * k / n);
    const Vec3 position = toWorld(rotates ? t.localPosition() : v);
    const Quat rotation = parentRotation * (rotates ? quatFromEuler(v) : t.localRotation());
    for (const Obb& b : local) out.push_back({position + rotation * b.center, rotation * b.rotation, b.half});
  }
  return out;
}

// The trigger of the start zone that sets this hurdle going, if one does.
std::optional<Obb> startZoneOf(const Object& hurdle) {
  std::vector<Object*> zones;
  for (Hurdles* z : engine().findObjectsOfType<Hurdles>())
    if (z->Hurdle == &hurdle) zones.push_back(&z->object());
  for (hurdleVerticla* z : engine().findObjectsOfType<hurdleVerticla>())
    if (z->Hurdle == &hurdle) zones.push_back(&z->object());
  for (Object* z : zones)
    if (const auto* box = z->getComponent<BoxCollider>()) return worldBox(*box);
  return std::nullopt;
}

// Whether any corner of the box lies within the camera's view.
bool onScreen(const CameraView& eye, const Obb& box) {
  const Quat toEye = glm::conjugate(eye.rotation);
  const float up = std::tan(glm::radians(eye.fieldOfView * 0.5f)), across = up * kScreenAspect;
  for (int k = 0; k < 8; ++k) {
    const Vec3 corner{k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f};
    const Vec3 p = toEye * (box.center + box.rotation * (corner * box.half) - eye.position);
    if (p.z > eye.nearPlane && p.z < kSightRange && std::abs(p.x) <= p.z * across && std::abs(p.y) <= p.z * up)
      return true;
  }
  return false;
}

}  // namespace

Autopilot::Options& Autopilot::options() { return Engine::current().local<Options>(); }

void Autopilot::awake() { claimInstance(); }

void Autopilot::start() {
  if (options().engageOnStart) engage();
}

void Autopilot::onDisable() { PlayerControls::clearAutopilot(); }

void Autopilot::onDestroy() {
  if (engaged_) PlayerControls::clearAutopilot();
  releaseInstance();
}

void Autopilot::engage() {
  if (engaged_) return;
  engaged_ = true;
  unpickedFor_ = 0.0f;
  Log::info("Autopilot: engaged");
}

void Autopilot::disengage() {
  if (!engaged_) return;
  engaged_ = false;
  PlayerControls::clearAutopilot();
  Log::info("Autopilot: disengaged");
}

// Every moving hurdle with its solid boxes, as seen from the object its motion moves, and
// what it can reach; and the jumps. Called before the first tween step, so every motion is
// at its start.
void Autopilot::findHurdles() {
  for (HurdleMotion* motion : engine().findObjectsOfType<HurdleMotion>()) {
    const Transform& mt = motion->transform();
    const Quat inv = glm::conjugate(mt.rotation());
    std::vector<Obb> boxes;
    for (BoxCollider* c : motion->object().getComponentsInChildren<BoxCollider>(true)) {
      if (c->isTrigger) continue;
      const Obb box = worldBox(*c);
      boxes.push_back({inv * (box.center - mt.position()), inv * box.rotation, box.half});
    }
    if (boxes.empty()) continue;
    hazards_.push_back({sweepOf(*motion, boxes), startZoneOf(motion->object())});
    const int id = forecast_.add(2.0f * (motion->time + motion->delay), boxes, hazards_.back().sweep);
    hurdles_.push_back({&motion->object(), motion, id, std::move(boxes)});
  }
  for (Detach* release : engine().findObjectsOfType<Detach>())
    if (const auto* zone = release->getComponent<BoxCollider>()) jumps_.push_back(worldBox(*zone));
}

void Autopilot::watchHurdles() {
  const double now = engine().time().time;
  for (const Watched& w : hurdles_) {
    const Transform& t = w.object->transform();
    // A motion authored off waits for its start zone; one switched off after starting was
    // halted by a hit.
    const HurdleForecast::State state = w.motion->isActiveAndEnabled() && w.motion->started() ? HurdleForecast::State::Moving
                                        : w.motion->started()                                 ? HurdleForecast::State::Resting
                                                                                              : HurdleForecast::State::Dormant;
    forecast_.record(w.id, now, t.position(), t.rotation(), state);
  }
}

const std::vector<Obb>& Autopilot::hurdlesInSight() {
  inSight_.clear();
  const Camera* camera = Camera::current();
  const double now = engine().time().time;
  const CameraView eye = camera ? camera->view() : CameraView{};
  for (Watched& w : hurdles_) {
    const Transform& t = w.object->transform();
    const Vec3 at = t.position();
    const Quat turned = t.rotation();
    // Where its present motion takes it: the last frame's step, kept up.
    Vec3 aheadAt = at;
    Quat aheadTurned = turned;
    if (const double dt = now - w.seenWhen; w.seenWhen >= 0.0 && dt > 1e-6) {
      const float k = kSeenHeading / static_cast<float>(dt);
      aheadAt = at + (at - w.seenAt) * k;
      const Quat step = turned * glm::conjugate(w.seenTurned);
      aheadTurned = glm::normalize(glm::angleAxis(glm::angle(step) * k, glm::axis(step)) * turned);
    }
    w.seenAt = at;
    w.seenTurned = turned;
    w.seenWhen = now;
    if (!camera) continue;
    for (const Obb& b : w.boxes) {
      const Obb box{at + turned * b.center, turned * b.rotation, b.half};
      if (!onScreen(eye, box)) continue;
      inSight_.push_back(box);
      inSight_.push_back({aheadAt + aheadTurned * b.center, aheadTurned * b.rotation, b.half});
    }
  }
  return inSight_;
}

bool Autopilot::setUp(VehicleController& car) {
  std::optional<ParkingBay> bay = findBay();
  if (!bay) {
    if (waypoints.size() < 2) return false;
    Log::warning("Autopilot: no parking spot in this level; driving to the last waypoint");
    const Vec3 end = waypoints.back().position, before = waypoints[waypoints.size() - 2].position;
    bay = ParkingBay{end, end - before};
  }
  car_ = &car;
  driver_ = std::make_unique<AutopilotDriver>(waypoints, *bay, CarSpec::of(car.tmpl()), hazards_, jumps_, options().profile);
  reported_ = driver_->phase();
  return true;
}

void Autopilot::update() {
  if (!lookedForHurdles_) {
    // After every start, so only the chosen level's hurdles are active.
    findHurdles();
    lookedForHurdles_ = true;
  }
  watchHurdles();
  if (!engaged_) return;

  VehicleController* car = vehicle::Vehicles::playerVehicle();
  if (!car) {
    unpickedFor_ += engine().time().unscaledDeltaTime;
    if (unpickedFor_ >= kPickAfter && unpickedFor_ - engine().time().unscaledDeltaTime < kPickAfter && !pressSelect())
      Log::warning("Autopilot: the shown vehicle is locked; waiting for the player to pick one");
    return;
  }
  if (car != car_ && !setUp(*car)) return;

  CarState state;
  const Transform& t = car->transform();
  state.position = t.position();
  state.rotation = t.rotation();
  state.velocity = car->rigidbody() ? car->rigidbody()->velocity() : Vec3{0.0f};
  state.grounded = false;
  for (bool w : car->wheelContacts()) state.grounded |= w;
  const std::vector<Obb>* inSight = options().profile.foresight ? nullptr : &hurdlesInSight();
  PlayerControls::setAutopilot(
      driver_->update(state, engine().time().time, forecast_.size() ? &forecast_ : nullptr, inSight));

  if (driver_->phase() != reported_) {
    reported_ = driver_->phase();
    Log::info("Autopilot: " + std::string(AutopilotDriver::phaseName(reported_)));
  }
}
