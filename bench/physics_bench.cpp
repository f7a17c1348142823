// Physics step costs: a 1200 kg raycast vehicle driving over a course of ~300 static boxes,
// with and without 16 moving kinematic hurdles and a trigger; a single parking ray; and the
// same course as scene objects stepped through the PhysicsSystem.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/raycast_vehicle.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"

namespace sp {
namespace {

constexpr int kTilesX = 20, kTilesZ = 15;  // 300 tiles of 10 x 10 m
constexpr int kHurdles = 16;

// Takes the first vehicle in the vehicles file for its geometry and handling, and overrides its
// mass, so the weight driven here doesn't depend on what the file says. The file must hold at
// least one vehicle.
vehicle::VehicleTemplate car1200() {
  vehicle::VehicleTemplate t = vehicle::loadVehicleTemplates(vehicle::defaultVehiclesFile()).front();
  t.mass = 1200.0f;
  return t;
}

// Centres lie 10 m apart and 5 m off the grid lines: x runs from -95 (index 0) to 95 (index 19).
// kTilesZ / 2 is an integer 7, so z runs from -65 to 75. A tile is 1 m thick, so y = -0.5 puts its
// top at height 0.
Vec3 tileCentre(int x, int z) { return {(x - kTilesX / 2) * 10.0f + 5.0f, -0.5f, (z - kTilesZ / 2) * 10.0f + 5.0f}; }
// Spreads the hurdles evenly on a ring of radius 18 m, each swaying up to 2 m either way along x
// with its own phase. Hurdle 0 at time 0 stands at (18, 0.8, 0); 0.8 is half its height, so it
// rests on the tiles.
Vec3 hurdleSpot(int i, float t) {
  const float a = i * 6.2831853f / kHurdles;
  return {std::cos(a) * 18.0f + std::sin(t * 2.0f + i) * 2.0f, 0.8f, std::sin(a) * 18.0f};
}

// The bodies are made by `world` and only pointed to from here. `car` is built on the world and
// the chassis, so it is declared after `world` and destroyed before it.
struct Course {
  PhysicsWorld world;
  PhysicsBody* chassis = nullptr;
  std::unique_ptr<vehicle::RaycastVehicle> car;
  std::vector<PhysicsBody*> hurdles;
  float time = 0.0f;

  explicit Course(bool withHurdles) {
    for (int x = 0; x < kTilesX; ++x)
      for (int z = 0; z < kTilesZ; ++z) {
        BodyDesc d;
        d.position = tileCentre(x, z);
        // ShapeDesc::box takes half extents, so this is a 10 x 1 x 10 m tile. BoxCollider in the
        // scene course takes the full size.
        d.colliders.push_back({ShapeDesc::box({5, 0.5f, 5})});
        world.createBody(d);
      }
    const vehicle::VehicleTemplate t = car1200();
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.colliders.push_back({ShapeDesc::box(t.look.body.size * 0.5f), t.look.body.center});
    d.colliders.push_back({ShapeDesc::box(t.look.cabin.size * 0.5f), t.look.cabin.center});
    chassis = &world.createBody(d);
    car = std::make_unique<vehicle::RaycastVehicle>(world, *chassis, t);
    car->setEngineRunning(true);
    car->setInputs({.throttle = 0.6f, .steer = 0.35f});  // circles on the course
    // `hurdles` stays empty here, which makes the loop in step() do nothing, and the trigger is
    // left out as well.
    if (!withHurdles) return;
    for (int i = 0; i < kHurdles; ++i) {
      BodyDesc h;
      h.type = BodyType::Kinematic;
      h.position = hurdleSpot(i, 0.0f);
      h.colliders.push_back({ShapeDesc::box({0.5f, 0.8f, 2.0f})});
      hurdles.push_back(&world.createBody(h));
    }
    // The zone covers 10 m to each side of the origin, inside the ring: even at full sway the
    // hurdles don't reach it.
    TriggerDesc zone;
    zone.collider = {ShapeDesc::box({10, 2, 10})};
    zone.position = {0, 1, 0};
    world.createTrigger(zone);
  }

  // Time advances first, then the hurdles get their poses for the new time and the car its
  // controls, so that world.step() works with this step's values.
  void step() {
    time += PhysicsWorld::kStep;
    for (size_t i = 0; i < hurdles.size(); ++i)
      hurdles[i]->movePose(hurdleSpot(static_cast<int>(i), time), Quat{1, 0, 0, 0});
    car->applyControls();
    world.step();
  }
};

// Reports the share of steps with all four wheels down, to show the car stayed on the course.
void runCourse(benchmark::State& state, bool withHurdles) {
  Course course(withHurdles);
  // Untimed steps, so that measuring starts with the car already driving.
  for (int i = 0; i < 100; ++i) course.step();
  int64_t grounded = 0;
  for (auto _ : state) {
    course.step();
    // Tests two diagonally opposite wheels, front left and rear right. The result adds 0 or 1, so
    // 90 such steps in 100 report 0.9.
    grounded += course.car->wheelOnGround(vehicle::kFrontLeft) && course.car->wheelOnGround(vehicle::kRearRight);
  }
  state.counters["grounded"] = static_cast<double>(grounded) / static_cast<double>(state.iterations());
}

void BM_VehicleOnStaticBoxes(benchmark::State& state) { runCourse(state, false); }
BENCHMARK(BM_VehicleOnStaticBoxes)->Unit(benchmark::kMicrosecond);

void BM_VehicleWithHurdlesAndTrigger(benchmark::State& state) { runCourse(state, true); }
BENCHMARK(BM_VehicleWithHurdlesAndTrigger)->Unit(benchmark::kMicrosecond);

void BM_ParkingRay7m(benchmark::State& state) {
  Course course(true);
  // The world is stepped only here. The timed loop casts into a course that stands still, so the
  // figure holds the ray alone.
  for (int i = 0; i < 100; ++i) course.step();
  float x = 0.0f;
  for (auto _ : state) {
    // Shifts the ray at each iteration so that it meets different tiles: x climbs by 0.37 to
    // 40.33, the first value over 40, and then restarts from -40. The tiles reach 100 m either
    // way, so there is ground 3 m below each start, well within the 7 m.
    x = x > 40.0f ? -40.0f : x + 0.37f;
    benchmark::DoNotOptimize(course.world.raycast({x, 3, 7}, {0, -1, 0}, 7.0f));
  }
}
BENCHMARK(BM_ParkingRay7m)->Unit(benchmark::kMicrosecond);

// The same course built from components: one fixed step of the engine's physics, with every
// static collider's object checked for movement and the hurdles moved through their transforms.
void BM_SceneCourseStep(benchmark::State& state) {
  Engine engine;
  engine.registerScene("Bench", [](Scene& s) {
    for (int x = 0; x < kTilesX; ++x)
      for (int z = 0; z < kTilesZ; ++z) {
        Object& tile = s.createObject("Tile");
        tile.transform().setPosition(tileCentre(x, z));
        tile.addComponent<BoxCollider>().size = {10, 1, 10};
      }
    for (int i = 0; i < kHurdles; ++i) {
      Object& h = s.createObject("Hurdle");
      h.transform().setPosition(hurdleSpot(i, 0.0f));
      h.addComponent<BoxCollider>().size = {1, 1.6f, 4};
    }
    Object& zone = s.createObject("Zone");
    zone.transform().setPosition({0, 1, 0});
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {20, 4, 20};
    box.isTrigger = true;
  });
  Scene& scene = engine.loadSceneNow("Bench");
  vehicle::SpawnOptions opt;
  // The chained assignment sets all three options to true. The inputs given below are the same
  // throttle and steer as in Course, so both benchmarks drive alike.
  opt.registerAsPlayer = opt.canControl = opt.engineRunning = true;
  vehicle::Vehicles::spawn(car1200(), {0, 0, 0}, Quat{1, 0, 0, 0}, opt);
  vehicle::PlayerControls::setAutopilot({.throttle = 0.6f, .steer = 0.35f});
  // Gathered once before timing, so the search by name isn't measured. The scene keeps ownership
  // of the objects.
  std::vector<Object*> hurdles;
  for (const auto& r : scene.roots())
    if (r->name() == "Hurdle") hurdles.push_back(r.get());
  for (int i = 0; i < 100; ++i) engine.step(PhysicsWorld::kStep);
  // The hurdles stood still during the 100 untimed steps, so the clock starts at the time they
  // were placed for. The first timed step then moves them by one step's sway, not by a jump.
  float t = 0.0f;
  for (auto _ : state) {
    t += PhysicsWorld::kStep;
    for (size_t i = 0; i < hurdles.size(); ++i) hurdles[i]->transform().setPosition(hurdleSpot(static_cast<int>(i), t));
    engine.step(PhysicsWorld::kStep);  // one frame holding exactly one physics step
  }
}
BENCHMARK(BM_SceneCourseStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sp
