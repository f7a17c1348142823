// The raycast vehicle on plain physics: axis convention, gears, brakes and the authored fleet's
// handling on flat ground.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/physics/physics_world.h"
#include "platform/vehicle/raycast_vehicle.h"
#include "platform/vehicle/vehicle_template.h"

namespace sp::vehicle {
namespace {

// Drives a RaycastVehicle on a bare PhysicsWorld, with no engine or scene around it. Rig lays a
// flat ground, builds a dynamic chassis from the template's body and cabin boxes, puts the car on
// it and starts the engine. Tests hand inputs to run, which applies the controls before each world
// step, then read position, speed, gear or wheel contact from the chassis and the car. Most tests
// first run one second with empty inputs, so the car has settled before anything is measured.
struct Rig {
  PhysicsWorld world;
  PhysicsBody* chassis = nullptr;
  // Declared after world so that it is destroyed first, while the world it was built on still
  // exists.
  std::unique_ptr<RaycastVehicle> car;

  explicit Rig(const VehicleTemplate& t, Vec3 at = {0, 0, 0}, Quat rot = Quat{1, 0, 0, 0}) {
    BodyDesc ground;
    // The box takes half extents, so a half height of 0.5 centred at -0.5 puts the road surface at
    // y = 0.
    ground.position = {0, -0.5f, 0};
    ground.colliders.push_back({ShapeDesc::box({2000, 0.5f, 2000})});
    world.createBody(ground);
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.position = at;
    d.rotation = rot;
    d.colliders.push_back({ShapeDesc::box(t.look.body.size * 0.5f), t.look.body.center});
    d.colliders.push_back({ShapeDesc::box(t.look.cabin.size * 0.5f), t.look.cabin.center});
    chassis = &world.createBody(d);
    car = std::make_unique<RaycastVehicle>(world, *chassis, t);
    car->setEngineRunning(true);
  }
  void run(float seconds, VehicleInputs in) {
    car->setInputs(in);
    // The added half rounds to the nearest whole step: a quotient of 14.99 gives 15 steps, where
    // plain truncation would give 14.
    for (int i = 0; i < static_cast<int>(seconds / PhysicsWorld::kStep + 0.5f); ++i) {
      car->applyControls();
      world.step();
    }
  }
  Vec3 pos() const { return chassis->position(); }
  // Cosine of the tilt, unaffected by heading: 1 on level wheels, 0 on its side, -1 on the roof.
  float uprightness() const { return glm::dot(chassis->rotation() * kUp, kUp); }
};

const std::vector<VehicleTemplate>& fleet() {
  static const std::vector<VehicleTemplate> all = loadVehicleTemplates(defaultVehiclesFile());
  return all;
}

TEST(RaycastVehicle, GasDrivesAlongLocalForwardAndSteeringRightTurnsTowardsPlusX) {
  Rig rig(fleet().front());
  rig.run(1.0f, {});
  EXPECT_TRUE(rig.car->wheelOnGround(kFrontLeft) && rig.car->wheelOnGround(kRearRight));
  rig.run(2.0f, {.throttle = 1.0f});
  EXPECT_GT(rig.pos().z, 3.0f);
  EXPECT_NEAR(rig.pos().x, 0.0f, 0.1f);
  EXPECT_GT(rig.car->speed(), 3.0f);
  rig.run(2.0f, {.throttle = 0.5f, .steer = 1.0f});
  EXPECT_GT(rig.pos().x, 1.0f);
  EXPECT_GT(rig.car->steerAngle(), 10.0f);
  const Vec3 heading = rig.chassis->rotation() * kForward;
  EXPECT_GT(heading.x, 0.3f);  // turned right

  // The same car turned 90 degrees about +Y drives along +X.
  Rig turned(fleet().front(), {0, 0, 0}, quatFromEuler({0, 90, 0}));
  turned.run(1.0f, {});
  turned.run(2.0f, {.throttle = 1.0f});
  EXPECT_GT(turned.pos().x, 3.0f);
  EXPECT_NEAR(turned.pos().z, 0.0f, 0.1f);
}

TEST(RaycastVehicle, BrakePedalStopsThenReversesAndGasReturnsToDrive) {
  Rig rig(fleet().front());
  rig.run(1.0f, {});
  rig.run(3.0f, {.throttle = 1.0f});
  // Stopping from 5 m/s in the 0.3 s below would take about 17 m/s2, so the car is expected to be
  // still rolling when the gear is checked.
  ASSERT_GT(rig.car->speed(), 5.0f);
  rig.run(0.3f, {.brake = 1.0f});
  EXPECT_FALSE(rig.car->reversing());  // still rolling forward: this is braking
  rig.run(3.0f, {.brake = 1.0f});
  EXPECT_TRUE(rig.car->reversing());
  EXPECT_LT(rig.car->speed(), -1.0f);
  rig.run(4.0f, {.brake = 1.0f});
  EXPECT_GT(rig.car->speedKmh(), -rig.car->tmpl().reverseSpeed - 1.0f);  // reverse is limited
  rig.run(4.0f, {.throttle = 1.0f});
  EXPECT_FALSE(rig.car->reversing());
  EXPECT_GT(rig.car->speed(), 2.0f);
}

TEST(RaycastVehicle, EngineOffHoldsTheCarAndIgnoresGas) {
  Rig rig(fleet().front());
  rig.car->setEngineRunning(false);
  rig.run(1.0f, {});
  // Taken after settling, because the distance below counts height too and the drop onto the
  // suspension would add to it.
  const Vec3 start = rig.pos();
  rig.run(2.0f, {.throttle = 1.0f});
  EXPECT_LT(glm::length(rig.pos() - start), 0.05f);
  rig.car->setEngineRunning(true);
  rig.run(2.0f, {.throttle = 1.0f});
  EXPECT_GT(rig.pos().z - start.z, 2.0f);
}

TEST(RaycastVehicle, InputsAreClampedAndNonNumbersIgnored) {
  Rig rig(fleet().front());
  // NaN compares false with every number, so a range clamp alone would let it through; here it has
  // to become 0.
  rig.car->setInputs({.throttle = 7.0f, .brake = NAN, .steer = -3.0f});
  EXPECT_EQ(rig.car->inputs().throttle, 1.0f);
  EXPECT_EQ(rig.car->inputs().brake, 0.0f);
  EXPECT_EQ(rig.car->inputs().steer, -1.0f);
}

TEST(RaycastVehicle, DisabledVehicleReportsNoContactAndTakesNoPartInSteps) {
  Rig rig(fleet().front());
  rig.run(1.0f, {});
  ASSERT_TRUE(rig.car->wheelOnGround(kRearLeft));
  // Vehicle and body have separate switches, so both are turned off, and later on, together.
  rig.car->setEnabled(false);
  rig.chassis->setEnabled(false);
  rig.run(0.5f, {.throttle = 1.0f});
  EXPECT_FALSE(rig.car->wheelOnGround(kRearLeft));
  rig.car->setEnabled(true);
  rig.chassis->setEnabled(true);
  rig.run(0.5f, {});
  EXPECT_TRUE(rig.car->wheelOnGround(kRearLeft));
}

// Every authored vehicle: reaches a good share of its top speed and no more, stops from
// 50 km/h within a parking-game distance, and stays on its wheels at full lock at speed.
TEST(RaycastVehicle, EveryFleetVehicleAcceleratesBrakesAndStaysUpright) {
  for (const VehicleTemplate& t : fleet()) {
    SCOPED_TRACE(t.name);
    Rig rig(t);
    rig.run(1.0f, {});
    EXPECT_GT(rig.uprightness(), 0.99f);
    for (int w = 0; w < 4; ++w) EXPECT_TRUE(rig.car->wheelOnGround(w));
    rig.run(25.0f, {.throttle = 1.0f});
    EXPECT_GT(rig.car->speedKmh(), t.topSpeed * 0.85f);
    EXPECT_LT(rig.car->speedKmh(), t.topSpeed * 1.02f);

    Rig brake(t);
    brake.run(1.0f, {});
    brake.chassis->setVelocity({0, 0, 50.0f / 3.6f});
    const float z0 = brake.pos().z;
    brake.run(4.0f, {.brake = 1.0f});
    brake.car->setInputs({});
    EXPECT_LT(brake.pos().z - z0, 20.0f);  // under ~20 m from 50 km/h
    EXPECT_LT(brake.car->speed(), 0.0f);   // and already backing up

    Rig turn(t);
    turn.run(1.0f, {});
    turn.run(6.0f, {.throttle = 1.0f});
    float lowest = 1.0f;
    turn.car->setInputs({.throttle = 1.0f, .steer = 1.0f});
    // Stepped by hand rather than through run, since the lowest uprightness has to be sampled
    // after every step to catch a brief tip.
    for (int i = 0; i < 400; ++i) {
      turn.car->applyControls();
      turn.world.step();
      lowest = std::min(lowest, turn.uprightness());
    }
    EXPECT_GT(lowest, 0.9f);  // under ~25 degrees of roll or pitch
  }
}

// At walking pace a car has more lock than its template's and turns round within a pad; at
// cruising speed it circles wider. Radius from speed over yaw rate at full lock.
TEST(RaycastVehicle, SteeringHasMoreLockAtWalkingPace) {
  for (const VehicleTemplate& t : fleet()) {
    SCOPED_TRACE(t.name);
    auto radiusAt = [&](float speed) {
      Rig rig(t);
      rig.run(1.0f, {});
      for (int i = 0; i < 400; ++i) {
        const float gas = std::clamp((speed - rig.car->speed()) * 0.5f + 0.1f, 0.0f, 1.0f);
        rig.run(PhysicsWorld::kStep, {.throttle = gas, .steer = i > 150 ? 1.0f : 0.0f});
      }
      return std::abs(rig.car->speed() / rig.chassis->angularVelocity().y);
    };
    const float wheelbase = t.wheelPositions[kFrontLeft].z - t.wheelPositions[kRearLeft].z;
    const float templateRadius = wheelbase / std::tan(glm::radians(t.maxSteerAngle));
    const float walking = radiusAt(1.5f), cruising = radiusAt(10.0f);
    EXPECT_LT(walking, templateRadius);
    EXPECT_GT(cruising, 1.5f * walking);
  }
}

}  // namespace
}  // namespace sp::vehicle
