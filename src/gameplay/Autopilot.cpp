/*
 * While engaged, this component drives the player's vehicle by passing a driver's output to the
 * player controls. update() registers the moving hurdles once and records their poses every frame,
 * engaged or not. When a player vehicle appears, setUp() builds a driver from the waypoints, the
 * parking bay and the car's template; from then on the driver receives the car's state and the
 * hurdle forecast. With no vehicle yet, the component times the wait and presses the showroom's
 * select button. Disengaging, disabling, or being destroyed while engaged clears the autopilot
 * input.
 */
#include "gameplay/Autopilot.h"

#include <cmath>
#include <optional>
#include <string>

#include "gameplay/HurdleMotion.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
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
// Must match the operation name bound to the select button in the scene, or pressSelect finds
// nothing.
constexpr const char* kSelectOperation = "VehicleShowroom.SelectVehicle";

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
    // The first tagged object with a box collider wins; later ones are skipped.
    if (bay || o.tag() != "Parking") return;
    const auto* box = o.getComponent<BoxCollider>();
    if (!box) return;
    const Transform& t = o.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    // The centre is raised by half the scaled height to reach the top face: a box 2 high at scale
    // 0.5 is raised by 0.5.
    bay = ParkingBay{t.transformPoint(box->center) + t.up() * (box->size.y * scale.y * 0.5f), t.forward(),
                     {box->size.x * scale.x, box->size.z * scale.z}};
  });
  return bay;
}

}  // namespace

void Autopilot::awake() { instance = this; }

void Autopilot::start() {
  if (engageOnStart) engage();
}

void Autopilot::onDisable() { PlayerControls::clearAutopilot(); }

void Autopilot::onDestroy() {
  if (engaged_) PlayerControls::clearAutopilot();
  // Another instance may have taken the pointer in its own awake, so it is cleared just when it
  // still refers to this one.
  if (instance == this) instance = nullptr;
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

// Every moving hurdle with its solid boxes, as seen from the object its motion moves.
void Autopilot::findHurdles() {
  for (HurdleMotion* motion : engine().findObjectsOfType<HurdleMotion>()) {
    const Transform& mt = motion->transform();
    const Quat inv = glm::conjugate(mt.rotation());
    std::vector<Obb> boxes;
    for (BoxCollider* c : motion->object().getComponentsInChildren<BoxCollider>(true)) {
      if (c->isTrigger) continue;
      const Transform& t = c->transform();
      // Subtracting the position and applying the inverse rotation puts each box in the moving
      // object's frame, so a recorded pose can place it again later. Scale is not undone; it is
      // baked into the half sizes.
      boxes.push_back({inv * (t.transformPoint(c->center) - mt.position()), inv * t.rotation(),
                       c->size * glm::abs(t.lossyScale()) * 0.5f});
    }
    if (boxes.empty()) continue;
    // The duration passed is twice the sum of time and delay, so 2 and 1 give 6. The returned id
    // links later poses to these boxes.
    const int id = forecast_.add(2.0f * (motion->time + motion->delay), std::move(boxes));
    hurdles_.push_back({&motion->object(), motion, id});
  }
}

void Autopilot::watchHurdles() {
  const double now = engine().time().time;
  for (const Watched& w : hurdles_) {
    const Transform& t = w.object->transform();
    forecast_.record(w.id, now, t.position(), t.rotation(), w.motion->isActiveAndEnabled() && w.motion->started());
  }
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
  driver_ = std::make_unique<AutopilotDriver>(waypoints, *bay, CarSpec::of(car.tmpl()));
  reported_ = driver_->phase();
  return true;
}

void Autopilot::update() {
  if (!lookedForHurdles_) {
    // After every start, so only the chosen level's hurdles are active.
    findHurdles();
    lookedForHurdles_ = true;
  }
  // Runs before the engaged check, so the forecast already has poses when the autopilot is engaged
  // later.
  watchHurdles();
  if (!engaged_) return;

  VehicleController* car = vehicle::Vehicles::playerVehicle();
  if (!car) {
    unpickedFor_ += engine().time().unscaledDeltaTime;
    // True just on the frame that crosses the threshold: going from 0.49 to 0.51 passes, the next
    // frame does not. The button is therefore tried once per engagement, and the warning is not
    // repeated.
    if (unpickedFor_ >= kPickAfter && unpickedFor_ - engine().time().unscaledDeltaTime < kPickAfter && !pressSelect())
      Log::warning("Autopilot: the shown vehicle is locked; waiting for the player to pick one");
    return;
  }
  // A different vehicle gets a new driver, because the old one was built from the previous car's
  // template.
  if (car != car_ && !setUp(*car)) return;

  CarState state;
  const Transform& t = car->transform();
  state.position = t.position();
  state.rotation = t.rotation();
  state.velocity = car->rigidbody() ? car->rigidbody()->velocity() : Vec3{0.0f};
  state.grounded = false;
  // One wheel in contact is enough to count as grounded.
  for (bool w : car->wheelContacts()) state.grounded |= w;
  PlayerControls::setAutopilot(driver_->update(state, engine().time().time, forecast_.size() ? &forecast_ : nullptr));

  // Logs phase changes only, not every frame.
  if (driver_->phase() != reported_) {
    reported_ = driver_->phase();
    Log::info("Autopilot: " + std::string(AutopilotDriver::phaseName(reported_)));
  }
}
