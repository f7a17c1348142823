/*
 * Watches the car once per physics step and turns what it finds into a State to poll and events to
 * hear. Ongoing moments go through a stored flag that lets just their changes out as events, while
 * landings and the moments reported from outside go straight to emit. The step reads the inputs,
 * wheel contacts and velocity left by the physics, and airTime_ and fallSpeed_ carry a jump from
 * one step to the next.
 */
#include "platform/vehicle/vehicle_events.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace sp::vehicle {

int VehicleEvents::subscribe(Listener listener) {
  listeners_.emplace_back(nextHandle_, std::move(listener));
  return nextHandle_++;
}

void VehicleEvents::unsubscribe(int handle) {
  std::erase_if(listeners_, [&](const auto& l) { return l.first == handle; });
}

VehicleEvents* VehicleEvents::of(Object& o) {
  for (Object* a = &o; a; a = a->parent())
    if (auto* e = a->getComponent<VehicleEvents>()) return e;
  return nullptr;
}

void VehicleEvents::emit(const VehicleEvent& e) {
  // The one-off moments are logged ("Land :Sedan"), so scripts can wait for them.
  static constexpr const char* kLogged[] = {nullptr, nullptr, nullptr, "Land :", "Crash :", "Fall :", "Park :"};
  if (const char* what = kLogged[static_cast<int>(e.moment)]) Log::info(what + object().name());
  // A listener may unsubscribe while it hears the event.
  const auto listeners = listeners_;
  // Walking the copy keeps the loop valid while listeners_ changes. A listener removed during the
  // event is still called for this one.
  for (const auto& [handle, listener] : listeners) listener(e);
}

void VehicleEvents::ongoing(Moment m, bool& was, bool now, Vec3 point, float strength) {
  if (now == was) return;
  was = now;
  emit({m, now, point, strength});
}

void VehicleEvents::reportCrash(Vec3 point, float strength) { emit({Moment::Crash, true, point, strength}); }

void VehicleEvents::reportFall(Vec3 point) { emit({Moment::Fall, true, point, 1.0f}); }

void VehicleEvents::reportPark(Vec3 point) {
  // The flag is set before the event goes out, so a listener that reports the park again causes no
  // second event.
  if (state_.parked) return;
  state_.parked = true;
  emit({Moment::Park, true, point, 1.0f});
}

void VehicleEvents::awake() { car_ = getComponent<VehicleController>(); }

void VehicleEvents::fixedUpdate() {
  if (!car_ || !car_->rigidbody()) return;
  findSkid(*car_);
  findScrape();
  findLanding(*car_);
  const VehicleInputs& in = car_->inputs();
  const auto contacts = car_->wheelContacts();
  const bool grounded = std::count(contacts.begin(), contacts.end(), true) >= 2;
  state_.fullThrottle = car_->engineRunning() && grounded && !car_->reversing() && in.throttle >= kFullThrottle;
  ongoing(Moment::FullThrottle, throttling_, state_.fullThrottle, transform().position(), in.throttle);
}

// Hard braking at speed, the handbrake, a slide sideways, or wheels that Bullet finds sliding.
void VehicleEvents::findSkid(const VehicleController& car) {
  const Vec3 v = car.rigidbody()->velocity();
  const float forward = glm::dot(v, transform().forward());
  const float sideways = std::abs(glm::dot(v, transform().right()));
  const VehicleInputs& in = car.inputs();
  // A car that hardly moves does not smoke, whatever its tyres report on a hard landing.
  const bool moving = glm::length(Vec3{v.x, 0.0f, v.z}) > kSlideSpeed;
  const bool braking = !car.reversing() && in.brake > 0.6f && forward > kHardBrakeSpeed;
  const bool handbrake = in.handbrake && std::abs(forward) > kHardBrakeSpeed * 0.5f;
  float skid = 0.0f;
  // Strength grows with speed: 6 m/s gives 0.33, 9 gives 0.5 and 18 or more gives 1. Taking the
  // larger value at each step lets the strongest cause win instead of adding them up.
  if (braking) skid = std::max(skid, std::min(1.0f, forward / (kHardBrakeSpeed * 3.0f)));
  if (handbrake) skid = std::max(skid, 0.7f);
  if (sideways > kSlideSpeed) skid = std::max(skid, std::min(1.0f, sideways / (kSlideSpeed * 3.0f)));
  Vec3 at{0.0f};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const bool rear = i == kRearLeft || i == kRearRight;
    const float slip = car.wheelSlip(i);
    const bool onGround = car.wheelOnGround(i);
    // The handbrake marks just the rear wheels, while braking with a skid above 0.5 marks the
    // front ones too. A wheel in the air doesn't count in either case.
    const bool slides = moving && onGround && (slip > kWheelSlip || sideways > kSlideSpeed || ((braking || handbrake) && rear) ||
                                     (braking && skid > 0.5f));
    state_.sliding[i] = slides;
    if (slides) {
      skid = std::max(skid, std::min(1.0f, slip));
      at += car.wheelPose(i).position;
      ++n;
    }
  }
  state_.skid = n > 0 ? skid : 0.0f;
  // Reported at the mean position of the sliding wheels, or at the vehicle's own position when the
  // skid ends and there are none to average.
  ongoing(Moment::Skid, skidding_, n > 0 && state_.skid > 0.0f, n > 0 ? at / float(n) : transform().position(),
          state_.skid);
}

// The body rubbing along something solid (a rail, a wall, a hurdle) while it moves.
void VehicleEvents::findScrape() {
  const Rigidbody& body = *car_->rigidbody();
  const Vec3 v = body.velocity();
  bool scraping = false;
  for (const PhysicsSystem::Contact& c : PhysicsSystem::of(engine()).contactsOf(body)) {
    // Removes the part of the velocity that runs into the surface. With v = (10, 0, 3) and normal
    // (0, 0, -1), (10, 0, 0) is left, so a head-on hit alone is no scrape.
    const Vec3 along = v - c.normal * glm::dot(v, c.normal);
    if (glm::length(along) < kScrapeSpeed) continue;
    scraping = true;
    state_.scrapePoint = c.point;
    break;
  }
  state_.scraping = scraping;
  ongoing(Moment::Scrape, scraping_, scraping, state_.scrapePoint, glm::length(v));
}

// Back on the wheels after a while with all four in the air.
void VehicleEvents::findLanding(const VehicleController& car) {
  const auto contacts = car.wheelContacts();
  const int down = int(std::count(contacts.begin(), contacts.end(), true));
  const float dt = engine().time().fixedDeltaTime;
  if (down == 0) {
    airTime_ += dt;
    // Noted while still in the air, because the contact itself slows the fall. Each airborne step
    // overwrites it, so the landing reports the last descent speed, and a rising car gives 0.
    fallSpeed_ = std::max(0.0f, -car.rigidbody()->velocity().y);
    state_.airborne = airTime_ >= kAirTimeForLanding;
    return;
  }
  if (state_.airborne && down >= 2) {
    Vec3 ground{0.0f};
    for (int i = 0; i < 4; ++i) ground += car.wheelPose(i).position;
    emit({Moment::Land, true, ground / 4.0f - transform().up() * car.tmpl().wheel.radius, fallSpeed_});
  }
  // With a single wheel down, the air time neither grows nor resets, so a landing on one wheel
  // first is reported when a second one touches.
  if (down >= 2) {
    state_.airborne = false;
    airTime_ = 0.0f;
  }
}

}  // namespace sp::vehicle
