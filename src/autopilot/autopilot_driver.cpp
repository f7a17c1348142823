#include "autopilot/autopilot_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/vehicle/driving_model.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_template.h"

using sp::Vec3;
using sp::vehicle::VehicleInputs;

namespace {

constexpr float kDecel = 2.0f;          // m/s², the braking the speed plan counts on
constexpr float kStopOffset = 0.4f;     // aim this far short of a stop: the last metre is coasted
constexpr float kBrakeFloor = 1.0f;     // m/s; below it braking would engage reverse at the stop
constexpr float kStill = 0.05f;         // m/s counted as standing
constexpr float kOvershoot = 4.0f;      // m past a stop that still count as stopping there
constexpr float kParkSpeed = 2.5f;      // m/s onto the bay
constexpr float kParkApproach = 15.0f;  // m before the bay where the bay's own axis is followed
constexpr float kParkLookahead = 4.5f;
constexpr float kBackSpeed = 1.8f;
constexpr float kBackDistance = 8.0f;   // m behind the bay to back up to before a new try
constexpr float kAlignLimit = 4.5f;     // degrees; the parking sensor wants under 5
constexpr int kMaxRetries = 3;
// How the vehicle package's cars respond (steering lock shrinking with speed, the pedals' dead
// zone, coasting resistance), from the package itself.
using sp::vehicle::model::kGravity;
using sp::vehicle::model::kPedalDeadZone;
using sp::vehicle::model::steerShare;
constexpr float kRollingShare = sp::vehicle::model::kCoastResistance;
// Corners: the arcs the route takes are this wide where there is room, and wider by a share
// than the car's tightest turn; they are driven with some lock in hand and at no more than this
// sideways acceleration.
constexpr float kTurnRoom = 1.25f;
constexpr float kLockRoom = 1.1f;
constexpr float kTurnRadius = 8.0f;
constexpr float kCornerGrip = 3.2f;  // m/s²
constexpr float kDecideWithin = 25.0f;  // m before a wait point at most
constexpr float kSettle = 0.5f;         // s on the ground after a flight before deciding
constexpr float kLip = 2.0f;            // m past a release zone at which the car leaves the ramp
// A hurry through hurdles: this much faster than the road asks, but not near top speed.
constexpr float kDash = 1.5f;
constexpr float kDashTop = 0.8f;
// The plan's guesses of how hard the car pulls, either side of the model, and how far the car
// may drift from either guess each second.
constexpr float kDrift = 0.15f;
constexpr float kQuickPull = 1.06f, kSlowPull = 0.94f;
// Hurdle look-ahead: time step, how far into the future, how far along the road.
constexpr float kPlanStep = 0.05f;
constexpr float kPlanTime = 14.0f;
constexpr float kPlanReach = 70.0f;
// By hand: the brake only once this much too fast (m/s), as a player lets the car run on.
constexpr float kHandBrakeAbove = 1.5f;
constexpr float kSightStep = 1.0f;  // m between the stations checked against what is in sight
constexpr float kSightClearance = 1.5f;  // m short of a hurdle's reach where a driver by sight stops
constexpr float kHandBraking = 0.7f;     // share of the full brake a driver by sight counts on

Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

CarSpec CarSpec::of(const sp::vehicle::VehicleTemplate& t) {
  CarSpec c;
  const float front = t.wheelPositions[sp::vehicle::kFrontLeft].z, rear = t.wheelPositions[sp::vehicle::kRearLeft].z;
  c.wheelbase = std::max(front - rear, 0.5f);
  c.rearAxle = rear;
  c.maxSteer = t.maxSteerAngle;
  c.topSpeed = t.topSpeed / 3.6f;
  c.accel = t.engineForce / t.mass;
  c.braking = t.brakeForce / t.mass;
  c.coast = kRollingShare * kGravity;
  c.drag = t.drive == sp::vehicle::DriveType::All ? 0.0f : c.coast * 0.5f;
  // Heights from the road under the wheels, wherever the template puts its origin.
  const sp::vehicle::VehicleBox& body = t.look.body;
  const float ground = t.wheelPositions[sp::vehicle::kFrontLeft].y - t.wheel.radius;
  const float top = std::max(body.center.y + body.size.y * 0.5f, t.look.cabin.center.y + t.look.cabin.size.y * 0.5f);
  c.half = {body.size.x * 0.5f, (top - ground) * 0.5f, body.size.z * 0.5f};
  return c;
}

// Wide enough that the wheels need well under full lock, and sweeping where there is room.
float CarSpec::turnRadius() const {
  return std::max(kTurnRadius, kTurnRoom * wheelbase / std::tan(glm::radians(maxSteer)));
}

// Within the tyres' grip, and slow enough that the lock left at that speed still makes the arc.
float CarSpec::cornerSpeed(float radius) const {
  const float grip = std::sqrt(kCornerGrip * radius);
  const float lockNeeded = glm::degrees(std::atan(wheelbase / std::max(radius, 0.1f))) * kLockRoom;
  // The fastest speed whose lock still makes it, looked for downwards.
  float v = topSpeed;
  while (v > 1.5f && maxSteer * steerShare(v, topSpeed) < lockNeeded) v -= 0.1f;
  return std::min(grip, std::max(1.5f, v));
}

float CarSpec::acceleration(const VehicleInputs& in, float speed) const {
  const float r = std::clamp(speed / topSpeed, 0.0f, 1.0f);
  if (in.throttle > kPedalDeadZone) return in.throttle * accel * (1.0f - r * r) - drag;
  if (in.brake > kPedalDeadZone) return -in.brake * braking;
  return -coast;
}

AutopilotDriver::AutopilotDriver(std::vector<RoutePoint> route, ParkingBay bay, CarSpec car,
                                 const std::vector<Hazard>& hazards, const std::vector<Obb>& jumps,
                                 DriverProfile profile)
    : bay_(bay), spec_(car), profile_(profile) {
  bay_.forward = glm::normalize(flat(bay_.forward));
  if (route.empty() || glm::distance(route.back().position, bay_.center) > 1.0f)
    route.push_back({bay_.center, kParkSpeed, 0.0f, false});
  // A route of one point starts on the bay's axis behind it.
  if (route.size() == 1) route.insert(route.begin(), {bay_.center - bay_.forward * kParkApproach, kParkSpeed, 0.0f, false});
  route_ = AutopilotRoute(placeWaits(roundCorners(route, spec_.turnRadius(), [this](float r) { return spec_.cornerSpeed(r); }),
                                     hazards, spec_.half));
  // Each jump from where the car enters its release zone to where it leaves the ramp.
  for (const Obb& zone : jumps) {
    float from = -1.0f, to = -1.0f;
    for (int k = 0, n = stationCount(route_.length(), 0.5f); k < n; ++k)
      if (const float at = static_cast<float>(k) * 0.5f; overlaps(carBoxAt(route_, at, spec_.half), zone)) {
        if (from < 0.0f) from = at;
        to = at;
      }
    if (from >= 0.0f) jumps_.push_back({from, to + kLip});
  }
  std::sort(jumps_.begin(), jumps_.end(), [](const Jump& a, const Jump& b) { return a.from < b.from; });
  for (const Jump& j : jumps_) takeoffs_.push_back(j.from);
  served_.assign(route_.points().size(), false);
}

std::string_view AutopilotDriver::phaseName(Phase phase) {
  switch (phase) {
    case Phase::Drive: return "Drive";
    case Phase::Pause: return "Pause";
    case Phase::Back: return "Back";
    case Phase::Parked: return "Parked";
    case Phase::GaveUp: return "GaveUp";
  }
  return "?";
}

bool AutopilotDriver::stopsAt(int point, int committedWait) const {
  const RoutePoint& p = route_.points()[point];
  if (point == static_cast<int>(route_.points().size()) - 1) return true;
  if (served_[point]) return false;
  if (p.pause > 0.0f) return true;
  if (!p.wait || point == committedWait) return false;
  return profile_.foresight || point == holding_;
}

// A driver that forecasts waits with a run-up; one that goes by sight stops just short of the
// hurdle, as a player does.
float AutopilotDriver::stopAt(int point) const {
  const float at = route_.stations()[point];
  const RoutePoint& p = route_.points()[point];
  if (profile_.foresight || !p.wait) return at;
  return at + std::max(0.0f, p.reachIn - kSightClearance);
}

// The speed to aim for at s: the stretch's own, and no more than still allows braking in time
// for every slower stretch and stop ahead. Nothing beyond a jump still ahead counts: a car
// takes off at speed and brakes once it has landed.
float AutopilotDriver::stretchSpeed(int point, const Pace& pace) const {
  const RoutePoint& p = route_.points()[point];
  float v = p.speed * profile_.pace;
  if (route_.stations()[point - 1] < pace.until) v = std::min(v * pace.factor, spec_.topSpeed * kDashTop);
  return std::min(v, p.limit);
}

float AutopilotDriver::targetSpeed(float s, int committedWait, const Pace& pace) const {
  const auto& st = route_.stations();
  const int n = static_cast<int>(st.size());
  const int seg = route_.segmentAt(s);
  const auto jump = std::upper_bound(takeoffs_.begin(), takeoffs_.end(), s);
  const float horizon = jump == takeoffs_.end() ? 1e30f : *jump;
  float v = stretchSpeed(seg, pace);
  // Onto a ramp at the run-up's speed, whatever the stretch beyond the lip asks for.
  if (seg > 1 && st[seg - 1] < horizon && horizon <= st[seg]) v = std::max(v, stretchSpeed(seg - 1, pace));
  const float toApproach = st.back() - kParkApproach - s;
  if (st.back() - kParkApproach < horizon)
    v = std::min(v, std::sqrt(kParkSpeed * kParkSpeed + 2.0f * kDecel * std::max(0.0f, toApproach)));
  // A stop overshot by a little still holds the car. A driver by sight stops past its wait
  // points, so those behind the car are looked at too.
  const float behind = profile_.foresight ? kOvershoot : kOvershoot + kPlanReach;
  const int first = std::max(1, static_cast<int>(std::lower_bound(st.begin(), st.end(), s - behind) - st.begin()));
  for (int j = first; j < n; ++j) {
    const float d = stopAt(j) - s;
    if (d > 120.0f || st[j] > horizon) break;
    const bool stop = stopsAt(j, committedWait);
    if (d < (stop ? -kOvershoot : 0.0f)) continue;
    const float cap = stop ? 0.0f : stretchSpeed(j + 1, pace);
    const float room = std::max(0.0f, d - (stop ? kStopOffset : 0.0f));
    v = std::min(v, std::sqrt(cap * cap + 2.0f * kDecel * room));
  }
  return v;
}

int AutopilotDriver::nextStop() const {
  const auto& st = route_.stations();
  for (int j = 1; j < static_cast<int>(st.size()); ++j)
    if (st[j] >= s_ - kOvershoot && stopsAt(j, committed_)) return j;
  return static_cast<int>(st.size()) - 1;
}

float AutopilotDriver::steerTowards(const CarState& car, Vec3 target, bool reverse) const {
  const Vec3 f = glm::normalize(flat(car.rotation * sp::kForward));
  const Vec3 r{f.z, 0.0f, -f.x};
  const Vec3 d = flat(target - (car.position + f * spec_.rearAxle));
  const float alpha = std::atan2(glm::dot(d, r), glm::dot(d, reverse ? -f : f));
  const float reach = std::max(glm::length(d), 1.0f);
  const float delta = glm::degrees(std::atan(2.0f * spec_.wheelbase * std::sin(alpha) / reach));
  const float speed = std::abs(glm::dot(car.velocity, f));
  const float lock = spec_.maxSteer * steerShare(speed, spec_.topSpeed);
  return std::clamp(delta / lock, -1.0f, 1.0f);
}

// Gas to reach the target speed going forward, the brake above it.
VehicleInputs AutopilotDriver::pedals(float speed, float target) const {
  VehicleInputs in;
  const float err = target - speed;
  if (target <= kStill) {
    if (speed > kBrakeFloor) in.brake = std::clamp(0.25f + 0.35f * speed, 0.0f, 1.0f);
    return in;
  }
  if (profile_.keys) {
    if (err > 0.0f)
      in.throttle = 1.0f;
    else if (err < -kHandBrakeAbove && speed > kBrakeFloor)
      in.brake = 1.0f;
    return in;
  }
  // Just over the dead zone, plus what the undriven wheels take.
  const float r = std::clamp(speed / spec_.topSpeed, 0.0f, 1.0f);
  const float hold = kPedalDeadZone + 0.01f + spec_.drag / std::max(0.3f, spec_.accel * (1.0f - r * r));
  if (err > -0.5f)
    in.throttle = std::clamp(hold + 0.45f * err, 0.0f, 1.0f);
  else if (speed > kBrakeFloor)
    in.brake = std::clamp(0.1f + 0.25f * (-err - 0.5f), 0.0f, 1.0f);
  return in;
}

// Steps the car's future along the road at the pace the speed plan would give it, a quick and
// a slow guess apart, and asks the forecast whether any hurdle meets the stretch between them.
// How far a decision at a wait point looks: to the next wait point, or so far along the road.
float AutopilotDriver::planEnd(int wait) const {
  const auto& pts = route_.points();
  const auto& st = route_.stations();
  float end = std::min(st.back(), st[wait] + kPlanReach);
  for (int k = wait + 1; k < static_cast<int>(pts.size()); ++k)
    if (pts[k].wait && !served_[k]) return std::min(end, st[k] - 0.5f);
  return end;
}

bool AutopilotDriver::clearToGo(const CarState& car, double time, const HurdleForecast& forecast, int wait,
                                const Pace& pace) const {
  const float end = planEnd(wait);
  const float v0 = std::max(0.0f, glm::dot(car.velocity, car.rotation * sp::kForward));
  float quickS = s_, quickV = v0, slowS = s_, slowV = v0;
  for (float tau = 0.0f; tau <= kPlanTime; tau += kPlanStep) {
    const Vec3 margin = kCarMargin + Vec3{0.0f, 0.0f, 0.5f * (quickS - slowS) + kDrift * tau};
    if (forecast.blocked(carBoxAt(route_, 0.5f * (quickS + slowS), spec_.half, margin), time + tau)) return false;
    if (slowS >= end) return true;
    advance(quickS, quickV, wait, pace, kQuickPull);
    advance(slowS, slowV, wait, pace, kSlowPull);
  }
  return true;
}

// Whether a hurdle in sight stands in the car's way from here to the end of the wait's plan.
bool AutopilotDriver::seenInTheWay(int wait, const std::vector<Obb>& inSight) const {
  const float end = planEnd(wait);
  for (int k = 0, n = stationCount(std::max(0.0f, end - s_), kSightStep); k < n; ++k) {
    const Obb car = carBoxAt(route_, s_ + static_cast<float>(k) * kSightStep, spec_.half, kCarMargin);
    for (const Obb& b : inSight)
      if (overlaps(car, b)) return true;
  }
  return false;
}

// The speed controller's own pedals on the car model, with the pull scaled.
void AutopilotDriver::advance(float& s, float& v, int committedWait, const Pace& pace, float pull) const {
  // The road's climb takes its share of gravity.
  const float a = spec_.acceleration(pedals(v, targetSpeed(s, committedWait, pace)), v) -
                  kGravity * route_.directionAt(s).y;
  v = std::max(0.0f, v + (a > 0.0f ? a * pull : a / pull) * kPlanStep);
  s += v * kPlanStep;
}

void AutopilotDriver::onStopped(const CarState& car, double time) {
  const auto& pts = route_.points();
  const auto& st = route_.stations();
  const int stop = nextStop();
  if (std::abs(st[stop] - s_) > kOvershoot) return;
  if (stop == static_cast<int>(pts.size()) - 1) {
    if (time - stillSince_ < 0.3) return;
    if (parkedOn(car)) {
      phase_ = Phase::Parked;
    } else {
      phase_ = ++retries_ > kMaxRetries ? Phase::GaveUp : Phase::Back;
    }
  } else if (pts[stop].pause > 0.0f) {
    phase_ = Phase::Pause;
    pauseUntil_ = time + pts[stop].pause;
    served_[stop] = true;
  }
}

bool AutopilotDriver::parkedOn(const CarState& car) const {
  const Vec3 f = bay_.forward, r{f.z, 0.0f, -f.x};
  const Vec3 d = flat(car.position - bay_.center);
  const bool inside = std::abs(glm::dot(d, r)) <= bay_.size.x * 0.5f - 0.35f &&
                      std::abs(glm::dot(d, f)) <= bay_.size.y * 0.5f - 0.5f;
  return inside && glm::length(flat(car.velocity)) < 0.1f && sp::angleBetween(car.rotation * sp::kForward, f) < kAlignLimit;
}

// The next wait point still to be decided: go on when the way will be clear, in a hurry if
// that is what it takes, else stop there.
void AutopilotDriver::decideByForecast(const CarState& car, double time, const HurdleForecast* forecast, float speed) {
  const auto& pts = route_.points();
  const auto& st = route_.stations();
  for (int j = 1; j < static_cast<int>(pts.size()) && committed_ < 0; ++j) {
    if (!pts[j].wait || served_[j] || st[j] < s_ - kOvershoot) continue;
    // Decided close by, on the ground and with no jump in between, where the forecast of the
    // car's own way is good.
    const float d = st[j] - s_;
    if (!car.grounded || d > std::min(speed * speed / (2.0f * kDecel) + 4.0f, kDecideWithin)) break;
    if (time - landedAt_ < kSettle) break;
    bool overJump = false;
    for (const Jump& jump : jumps_) overJump |= jump.from < st[j] && jump.to > s_;
    if (overJump) break;
    const Pace dash{kDash, planEnd(j)};
    // The pace the plan was made at holds from here on.
    if (!forecast || clearToGo(car, time, *forecast, j, {})) {
      committed_ = j;
      pace_ = {};
    } else if (clearToGo(car, time, *forecast, j, dash)) {
      committed_ = j;
      pace_ = dash;
    }
    break;
  }
}

// Without foresight: drives on while nothing in sight is in the way, and stops for what is,
// as long as it can still stop short of the hurdle; past that point it goes through.
void AutopilotDriver::decideBySight(const std::vector<Obb>* inSight, float speed) {
  const auto& pts = route_.points();
  for (int j = 1; j < static_cast<int>(pts.size()) && committed_ < 0; ++j) {
    if (!pts[j].wait || served_[j] || stopAt(j) < s_ - kOvershoot) continue;
    const float v = std::max(0.0f, speed);
    const float stopping = v * profile_.reaction + v * v / (2.0f * kHandBraking * spec_.braking);
    const bool canStop = stopAt(j) + kSightClearance - s_ > stopping;
    const bool blocked = inSight && seenInTheWay(j, *inSight);
    if (blocked && (canStop || holding_ == j)) {
      holding_ = j;
    } else {
      holding_ = -1;
      if (!canStop) committed_ = j;
    }
    break;
  }
}

VehicleInputs AutopilotDriver::drive(const CarState& car, double time, const HurdleForecast* forecast,
                                     const std::vector<Obb>* inSight) {
  const auto& st = route_.stations();
  const float speed = glm::dot(car.velocity, car.rotation * sp::kForward);
  if (!car.grounded) landedAt_ = time;

  if (profile_.foresight)
    decideByForecast(car, time, forecast, speed);
  else
    decideBySight(inSight, speed);
  if (committed_ >= 0 && s_ > stopAt(committed_) + 1.0f) {
    served_[committed_] = true;
    committed_ = -1;
  }
  if (s_ > pace_.until) pace_ = {};

  const float target = targetSpeed(s_, committed_, pace_);
  VehicleInputs in = pedals(speed, target);
  const float toBay = st.back() - s_;
  Vec3 aim;
  if (toBay < kParkApproach) {
    const float along = glm::dot(flat(car.position - bay_.center), bay_.forward);
    aim = bay_.center + bay_.forward * (along + kParkLookahead);
  } else {
    aim = route_.pointAt(s_ + std::clamp(2.0f + 0.5f * std::abs(speed), 4.0f, 14.0f));
  }
  // In the air the pedals do nothing, and a turned wheel would bite on landing.
  if (car.grounded)
    in.steer = steerTowards(car, aim, false);
  else
    in = {};

  if (std::abs(speed) < kStill) {
    if (stillSince_ < 0.0) stillSince_ = time;
    onStopped(car, time);
  } else {
    stillSince_ = -1.0;
  }
  return in;
}

VehicleInputs AutopilotDriver::backUp(const CarState& car) {
  const float speed = glm::dot(car.velocity, car.rotation * sp::kForward);
  const float along = glm::dot(flat(car.position - bay_.center), bay_.forward);
  VehicleInputs in;
  if (along > -(bay_.size.y * 0.5f + kBackDistance)) {
    // The brake pedal reverses once the car stands.
    in.brake = std::clamp(0.5f + 0.5f * (kBackSpeed + speed), 0.0f, 1.0f);
    in.steer = steerTowards(car, bay_.center + bay_.forward * (along - kParkLookahead), true);
    return in;
  }
  if (std::abs(speed) < kStill) phase_ = Phase::Drive;
  return in;
}

VehicleInputs AutopilotDriver::update(const CarState& car, double time, const HurdleForecast* forecast,
                                      const std::vector<Obb>* inSight) {
  if (route_.empty()) return {};
  s_ = located_ ? route_.project(car.position, s_ - 12.0f, s_ + 10.0f)
                : route_.project(car.position, 0.0f, std::min(route_.length(), 30.0f));
  located_ = true;
  VehicleInputs in;
  switch (phase_) {
    case Phase::Drive: in = drive(car, time, forecast, inSight); break;
    case Phase::Pause:
      if (time >= pauseUntil_) phase_ = Phase::Drive;
      break;
    case Phase::Back: in = backUp(car); break;
    case Phase::Parked:
      if (!parkedOn(car) && glm::length(flat(car.velocity)) > 0.3f) phase_ = Phase::Drive;
      break;
    case Phase::GaveUp: break;
  }
  return byHand(in, time);
}

VehicleInputs AutopilotDriver::byHand(VehicleInputs in, double time) {
  if (startedAt_ < 0.0) startedAt_ = time;
  if (time - startedAt_ < profile_.hesitation) in = {};
  if (profile_.keys) {
    // Keys are pressed or not; a held steering key eases towards full lock, a released one
    // back twice as fast.
    in.throttle = in.throttle > sp::vehicle::model::kPedalDeadZone ? 1.0f : 0.0f;
    in.brake = in.brake > sp::vehicle::model::kPedalDeadZone ? 1.0f : 0.0f;
    const float dt = handsAt_ < 0.0 ? 0.0f : static_cast<float>(time - handsAt_);
    const float rise = dt / sp::vehicle::PlayerControls::kKeySteerRise;
    const bool inward = std::abs(in.steer) < std::abs(handSteer_) || in.steer * handSteer_ < 0.0f;
    const float step = inward ? 2.0f * rise : rise;
    handSteer_ += std::clamp(in.steer - handSteer_, -step, step);
    in.steer = handSteer_;
  }
  handsAt_ = time;
  if (profile_.reaction <= 0.0f) return in;
  // What was decided a reaction time ago is done now.
  reactions_.emplace_back(time, in);
  while (!reactions_.empty() && reactions_.front().first <= time - profile_.reaction) {
    done_ = reactions_.front().second;
    reactions_.pop_front();
  }
  return done_;
}
