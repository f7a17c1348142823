/*
 * Runs a car frame by frame with no engine or scene around it. A test builds the rig from a
 * vehicle template, lays ground under it and hands a driver to frame() or runUntilParked(). Each
 * frame turns the chassis state into driver inputs, then advances the clock and runs the physics
 * steps that have come due. World, car and clock belong to one rig; the loaded templates are
 * shared.
 */
#pragma once
// The autopilot's driver on the bare vehicle physics: ground boxes, one raycast car, and the
// game's frame pacing (1/60 s frames over 0.02 s physics steps).
#include <functional>
#include <memory>
#include <vector>

#include "autopilot/autopilot_driver.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/raycast_vehicle.h"
#include "platform/vehicle/vehicle_template.h"

namespace sp::test {

using namespace sp::vehicle;

inline const std::vector<VehicleTemplate>& fleet() {
  static const std::vector<VehicleTemplate> all = loadVehicleTemplates(defaultVehiclesFile());
  return all;
}

struct AutopilotRig {
  PhysicsWorld world;
  VehicleTemplate tmpl;
  PhysicsBody* chassis = nullptr;
  // Declared after world, so it is destroyed before the world it was built on.
  std::unique_ptr<RaycastVehicle> car;
  double time = 0.0;
  double accumulator = 0.0;

  explicit AutopilotRig(const VehicleTemplate& t, Vec3 at = {0, 0, 0}, float yaw = 0.0f) : tmpl(t) {
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.position = at;
    d.rotation = quatFromEuler({0, yaw, 0});
    d.colliders.push_back({ShapeDesc::box(t.look.body.size * 0.5f), t.look.body.center});
    d.colliders.push_back({ShapeDesc::box(t.look.cabin.size * 0.5f), t.look.cabin.center});
    chassis = &world.createBody(d);
    car = std::make_unique<RaycastVehicle>(world, *chassis, t);
    car->setEngineRunning(true);
  }

  // A static box; its top face is at center.y + size.y / 2.
  PhysicsBody& ground(Vec3 center, Vec3 size, float yaw = 0.0f, float pitch = 0.0f) {
    BodyDesc g;
    g.position = center;
    g.rotation = quatFromEuler({pitch, yaw, 0});
    g.colliders.push_back({ShapeDesc::box(size * 0.5f)});
    return world.createBody(g);
  }

  CarState state() const {
    CarState s;
    s.position = chassis->position();
    s.rotation = chassis->rotation();
    s.velocity = chassis->velocity();
    s.grounded = false;
    // One wheel touching is enough to count as grounded.
    for (int w = 0; w < 4; ++w) s.grounded |= car->wheelOnGround(w);
    return s;
  }

  void frame(AutopilotDriver& driver, const HurdleForecast* forecast = nullptr,
             const std::vector<Obb>* inSight = nullptr) {
    car->setInputs(driver.update(state(), time, forecast, inSight));
    time += 1.0 / 60.0;
    accumulator += 1.0 / 60.0;
    // Six frames make five steps: the first runs none, the next five one each. The sixth brings
    // the remainder to just 0.02, where rounding could fall short, hence the tolerance.
    while (accumulator >= PhysicsWorld::kStep - 1e-9) {
      accumulator -= PhysicsWorld::kStep;
      car->applyControls();
      world.step();
    }
  }

  // Frames until the driver parks or gives up, or the time runs out; the seconds taken.
  double runUntilParked(AutopilotDriver& driver, double limit, const HurdleForecast* forecast = nullptr,
                        const std::function<void()>& eachFrame = {}) {
    // A timeout returns normally too, so callers check the driver's phase. eachFrame sees the
    // state before that frame's physics.
    const double start = time;
    while (time - start < limit) {
      if (eachFrame) eachFrame();
      frame(driver, forecast);
      const auto phase = driver.phase();
      if (phase == AutopilotDriver::Phase::Parked || phase == AutopilotDriver::Phase::GaveUp) break;
    }
    return time - start;
  }
};

}  // namespace sp::test
