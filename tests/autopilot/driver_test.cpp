// The autopilot's driver on real vehicle physics: it follows a route with turns, stops where
// it must, waits for a sliding hurdle, and parks aligned.
#include <gtest/gtest.h>

#include <cstdio>

#include "autopilot_rig.h"
#include "platform/tween/easing.h"
#include "platform/vehicle/player_controls.h"

namespace sp::test {
namespace {

std::vector<RoutePoint> lRoute() {
  return {{{0, 0, 4}, 9.0f},  {{0, 0, 45}, 9.0f},  {{4, 0, 56}, 5.0f},
          {{14, 0, 60}, 5.0f}, {{40, 0, 60}, 6.0f}, {{60, 0, 60}, 2.5f}};
}

TEST(AutopilotDriver, FollowsTurnsAndParksAlignedOnTheBay) {
  for (const VehicleTemplate& t : fleet()) {
    SCOPED_TRACE(t.name);
    AutopilotRig rig(t);
    rig.ground({30, -0.5f, 40}, {200, 1, 200});
    AutopilotDriver driver(lRoute(), {{60, 0, 60}, {1, 0, 0}}, CarSpec::of(t));
    float worst = 0.0f;
    const double took = rig.runUntilParked(driver, 60.0, nullptr, [&] {
      const Vec3 p = rig.chassis->position();
      const float s = driver.route().project(p, 0, driver.route().length());
      worst = std::max(worst, glm::distance(driver.route().pointAt(s), p));
    });
    const CarState end = rig.state();
    std::printf("%-12s %5.1f s  worst %.2f m  end (%.2f %.2f)  angle %.2f\n", t.name.c_str(), took, worst,
                end.position.x, end.position.z, angleBetween(end.rotation * kForward, {1, 0, 0}));
    EXPECT_EQ(driver.phase(), AutopilotDriver::Phase::Parked);
    EXPECT_TRUE(driver.parkedOn(end));
  }
}

// A hurdle moved by the test as the motion components move theirs: ping-pong legs of `time`
// seconds, each after `delay` seconds, on an easing curve.
struct TestHurdle {
  Vec3 pivot;
  Vec3 offset;       // the box's centre from the pivot, at rest
  Vec3 size;
  bool swings;       // rotates about the pivot's z axis, else slides along x
  float from, to;    // x offset, or swing angle in degrees
  float time, delay;
  tween::Ease ease = tween::Ease::InOutSine;
  double shift = 0.0;  // seconds into its cycle at the start

  float period() const { return 2.0f * (time + delay); }
  float legProgress(double t) const {
    const double in = std::fmod(t + shift, period());
    auto leg = [&](double x) { return tween::evaluate(ease, static_cast<float>(std::clamp((x - delay) / time, 0.0, 1.0))); };
    return in < time + delay ? leg(in) : 1.0f - leg(in - time - delay);
  }
  float at(double t) const { return from + (to - from) * legProgress(t); }
  Quat rotationAt(double t) const { return swings ? quatFromEuler({0, 0, at(t)}) : Quat{1, 0, 0, 0}; }
  Vec3 positionAt(double t) const { return swings ? pivot : pivot + Vec3{at(t), 0, 0}; }
  Obb boxAt(double t) const { return {positionAt(t) + rotationAt(t) * offset, rotationAt(t), size * 0.5f}; }
};

Obb carBox(const AutopilotRig& rig) {
  const auto& body = rig.tmpl.look.body;
  return {rig.chassis->position() + rig.chassis->rotation() * body.center, rig.chassis->rotation(), body.size * 0.5f};
}

// Runs the straight course through the hurdle; returns whether the car touched it.
bool driveThrough(const TestHurdle& h, bool useForecast, AutopilotDriver::Phase& phase) {
  const VehicleTemplate& t = fleet().front();
  AutopilotRig rig(t);
  rig.ground({0, -0.5f, 40}, {10, 1, 100});
  HurdleForecast forecast;
  const int id = forecast.add(h.period(), {{h.offset, Quat{1, 0, 0, 0}, h.size * 0.5f}});
  Hazard hazard;
  for (int k = 0; k <= 100; ++k) hazard.sweep.push_back(h.boxAt(h.period() * k / 100.0));
  std::vector<RoutePoint> route = {{{0, 0, 0}, 8.0f}, {{0, 0, 60}, 8.0f}, {{0, 0, 80}, 2.5f}};
  AutopilotDriver driver(route, {{0, 0, 80}, {0, 0, 1}}, CarSpec::of(t), {hazard});
  // One wait point, in front of the hurdle's reach.
  int waits = 0;
  for (const RoutePoint& p : driver.route().points()) {
    if (!p.wait) continue;
    ++waits;
    EXPECT_LT(p.position.z, h.pivot.z - 3.0f);
    EXPECT_GT(p.position.z, h.pivot.z - 16.0f);
  }
  EXPECT_EQ(waits, 1);
  bool hit = false;
  rig.runUntilParked(driver, 60.0, useForecast ? &forecast : nullptr, [&] {
    forecast.record(id, rig.time, h.positionAt(rig.time), h.rotationAt(rig.time), HurdleForecast::State::Moving);
    hit |= overlaps(carBox(rig), h.boxAt(rig.time));
  });

  phase = driver.phase();
  return hit;
}

TEST(AutopilotDriver, WaitsForSlidingAndSwingingHurdlesAndPassesUntouched) {
  const TestHurdle cases[] = {
      // A block sliding in from beside the road to block all of it, and back.
      {{-9, 0, 30}, {0, 1, 0}, {3, 2, 2}, false, 0.0f, 8.0f, 1.2f, 0.8f},
      // A hammer swinging over the road from a pivot above it.
      {{0, 6, 32}, {0, -4, 0}, {1.2f, 3.0f, 1.2f}, true, -70.0f, 70.0f, 2.0f, 0.0f, tween::Ease::InOutQuad},
      // A wide slow block that leaves a short gap.
      {{-8, 0, 30}, {0, 1, 0}, {5, 2, 3}, false, 0.0f, 8.0f, 2.5f, 0.5f, tween::Ease::Linear},
  };
  for (TestHurdle h : cases) {
    int blindHits = 0;
    for (int k = 0; k < 8; ++k) {
      h.shift = h.period() * k / 8.0;
      SCOPED_TRACE(std::string(h.swings ? "swinging" : "sliding") + " shifted " + std::to_string(h.shift));
      AutopilotDriver::Phase phase;
      blindHits += driveThrough(h, false, phase) ? 1 : 0;
      EXPECT_FALSE(driveThrough(h, true, phase));
      EXPECT_EQ(phase, AutopilotDriver::Phase::Parked);
    }
    EXPECT_GT(blindHits, 0) << "the hurdle should catch a car that does not wait";
  }
}

}  // namespace
}  // namespace sp::test

namespace sp::test {
namespace {

// A novice's hands: it parks on the route with turns, its pedals only fully on or off and its
// steering eased no faster than the keys ease it.
TEST(AutopilotDriver, ANoviceDrivesAsTheKeysAllowAndStillParks) {
  const VehicleTemplate& t = fleet().front();
  AutopilotRig rig(t);
  rig.ground({30, -0.5f, 40}, {200, 1, 200});
  AutopilotDriver driver(lRoute(), {{60, 0, 60}, {1, 0, 0}}, CarSpec::of(t), {}, {}, DriverProfile::novice(1));
  float lastSteer = 0.0f, fastest = 0.0f;
  bool pedalsOnOff = true, moved = false;
  rig.runUntilParked(driver, 90.0, nullptr, [&] {
    const VehicleInputs in = rig.car->inputs();
    pedalsOnOff &= (in.throttle == 0.0f || in.throttle == 1.0f) && (in.brake == 0.0f || in.brake == 1.0f);
    fastest = std::max(fastest, std::abs(in.steer - lastSteer));
    lastSteer = in.steer;
    moved |= in.throttle > 0.0f;
  });
  EXPECT_TRUE(moved);
  EXPECT_TRUE(pedalsOnOff);
  // A frame of 1/60 s: a key reaches full lock in 0.2 s, centres twice as fast.
  EXPECT_LE(fastest, 2.0f * (1.0f / 60.0f) / PlayerControls::kKeySteerRise + 1e-4f);
  EXPECT_EQ(driver.phase(), AutopilotDriver::Phase::Parked);
}

// A novice goes by what it sees: a block standing in the road until it slides away for good
// holds it back when it is in sight, and is driven into when it is not.
TEST(AutopilotDriver, ANoviceWaitsOnlyForTheHurdlesInSight) {
  const VehicleTemplate& t = fleet().front();
  auto blockAt = [](double time) { return Obb{{time < 20.0 ? 0.0f : -9.0f, 1.0f, 30.0f}, Quat{1, 0, 0, 0}, {1.5f, 1.0f, 1.0f}}; };
  Hazard hazard;
  hazard.sweep = {blockAt(0.0), Obb{{-4.5f, 1.0f, 30.0f}, Quat{1, 0, 0, 0}, {6.0f, 1.0f, 1.0f}}};
  for (const bool seen : {true, false}) {
    SCOPED_TRACE(seen ? "in sight" : "out of sight");
    AutopilotRig rig(t);
    rig.ground({0, -0.5f, 40}, {10, 1, 100});
    AutopilotDriver driver({{{0, 0, 0}, 8.0f}, {{0, 0, 60}, 8.0f}, {{0, 0, 80}, 2.5f}}, {{0, 0, 80}, {0, 0, 1}},
                           CarSpec::of(t), {hazard}, {}, DriverProfile::novice(2));
    bool hit = false;
    double passedAt = -1.0;
    for (int frame = 0; frame < 60 * 60 && driver.phase() != AutopilotDriver::Phase::Parked; ++frame) {
      const std::vector<Obb> inSight = seen ? std::vector<Obb>{blockAt(rig.time)} : std::vector<Obb>{};
      rig.frame(driver, nullptr, &inSight);
      hit |= overlaps(carBox(rig), blockAt(rig.time));
      if (passedAt < 0.0 && rig.chassis->position().z > 30.0f) passedAt = rig.time;
    }
    EXPECT_EQ(hit, !seen);
    if (seen) {
      EXPECT_GT(passedAt, 20.0);
      EXPECT_EQ(driver.phase(), AutopilotDriver::Phase::Parked);
    }
  }
}

}  // namespace
}  // namespace sp::test
