// The vehicle package in a headless engine: spawning, the player's vehicle, controls from every
// source, engine start, wheel contacts, and the vehicle camera.
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/controller_settings.h"
#include "platform/vehicle/player_controls.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicles.h"
#include "support/engine_fixture.h"

namespace sp::vehicle {
namespace {

// Spawns vehicles into a headless engine and drives them with simulated keys, on-screen controls
// and the autopilot. A typical test lays a ground with world, spawns a car, lets time pass with
// frames or seconds, then checks the object tree, the inputs that reached the car or where it
// went. Held keys and autopilot inputs stay in force until changed, so later checks in a test
// often depend on what was pressed earlier. The controller settings and player controls are static
// state shared by the tests, which the fixture sets to a known start. HitRecorder keeps the tags
// of the objects that collide with its owner.
struct HitRecorder : Component {
  SP_COMPONENT(HitRecorder)
 public:
  std::vector<std::string> hits;
  void onCollisionEnter(Object& other) override { hits.push_back(other.tag()); }
};

class VehiclePackageTest : public test::EngineTest {
 protected:
  static const VehicleTemplate& sedan() {
    static const VehicleTemplate t = loadVehicleTemplates(defaultVehiclesFile()).front();
    return t;
  }
  Scene& world(Vec3 groundCentre = {0, -0.5f, 0}, Vec3 groundSize = {400, 1, 400}) {
    Scene& s = scene();
    Object& g = s.createObject("Ground");
    g.transform().setPosition(groundCentre);
    g.addComponent<BoxCollider>().size = groundSize;
    return s;
  }
  VehicleController& playerCar(SpawnOptions opt = {}) {
    opt.registerAsPlayer = true;
    opt.canControl = true;
    opt.engineRunning = true;
    return Vehicles::spawn(sedan(), {0, 0, 0}, Quat{1, 0, 0, 0}, opt);
  }
};

TEST_F(VehiclePackageTest, SpawnBuildsAnIdleVehicleThatRestsOnItsWheels) {
  world();
  SpawnOptions opt;
  opt.rootTag = "ParentPlayer";
  opt.colliderTag = "Player";
  // The callback adds its child before the vehicle's own parts, which is why Cameras is expected
  // at index 0 below.
  opt.firstChildren = [](Object& root) { root.createChild("Cameras"); };
  VehicleController& car = Vehicles::spawn(sedan(), {3, 0.2f, 4}, quatFromEuler({0, 30, 0}), opt);
  Object& root = car.object();
  EXPECT_EQ(root.name(), "Sedan");
  EXPECT_EQ(root.tag(), "ParentPlayer");
  EXPECT_EQ(root.child(0)->name(), "Cameras");
  EXPECT_NE(root.getComponent<Rigidbody>(), nullptr);
  EXPECT_NE(root.getComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(root.find("Cabin")->tag(), "Player");
  EXPECT_NE(root.find("Look/Body")->getComponent<MeshRenderer>(), nullptr);
  EXPECT_FALSE(car.isPlayerVehicle());
  EXPECT_FALSE(car.canControl());
  EXPECT_FALSE(car.engineRunning());
  EXPECT_EQ(Vehicles::playerVehicle(), nullptr);
  seconds(1.5);
  // The extra parentheses keep the commas in the array type and its values from splitting the
  // macro's arguments.
  EXPECT_EQ(car.wheelContacts(), (std::array<bool, 4>{true, true, true, true}));
  EXPECT_NEAR(root.transform().position().x, 3.0f, 0.05f);
  // The spawn position is a point at road level, while the root sits at the centre of the body, so
  // at rest its height is body.center.y and not 0.
  EXPECT_NEAR(root.transform().position().y, sedan().look.body.center.y, 0.1f);  // the body's middle
  // A ray cast down from the root passes the car's own body and meets the road.
  auto below = Physics::raycast(root.transform().position(), -kUp, 7.0f);
  ASSERT_TRUE(below);
  EXPECT_EQ(below->object->name(), "Ground");
  EXPECT_NEAR(root.transform().eulerAngles().y, 30.0f, 0.5f);
  // Placed elsewhere, it stands on its wheels there.
  car.placeOnGround({-20, 0, 10}, quatFromEuler({0, -90, 0}));
  seconds(1.0);
  EXPECT_NEAR(root.transform().position().x, -20.0f, 0.05f);
  EXPECT_NEAR(root.transform().position().y, sedan().look.body.center.y, 0.1f);
  // Euler angles read back in the positive range, so the -90 asked for appears as 270.
  EXPECT_NEAR(root.transform().eulerAngles().y, 270.0f, 0.5f);
  EXPECT_EQ(car.wheelContacts(), (std::array<bool, 4>{true, true, true, true}));
  // Visual wheels sit at the wheels.
  const Vec3 fl = root.find("Wheels/WheelFrontLeft")->transform().position();
  EXPECT_NEAR(fl.y, sedan().wheel.radius, 0.08f);
  // Checked in the root's own frame, because after the turn world x no longer tells left from
  // right.
  EXPECT_LT(root.transform().inverseTransformPoint(fl).x, 0.0f);
}

// Wheel flags come in the order rear left, front left, rear right, front right.
TEST_F(VehiclePackageTest, WheelContactsAreReportedRearLeftFrontLeftRearRightFrontRight) {
  struct Case {
    Vec3 groundCentre, groundSize;
    std::array<bool, 4> expected;
  };
  // Each ground is 100 wide and centred 50 off the origin, so its edge lies at 50 - 100 / 2 = 0,
  // right under the middle of the car.
  const Case cases[] = {
      {{50, -0.5f, 0}, {100, 1, 100}, {false, false, true, true}},  // only x > 0: the right side
      {{0, -0.5f, 50}, {100, 1, 100}, {false, true, false, true}},  // only z > 0: the front
  };
  for (const Case& c : cases) {
    // The first ground lay under both right wheels, and the second case expects no contact at the
    // rear right, so each case relies on starting without the previous ground.
    world(c.groundCentre, c.groundSize);
    VehicleController& car = Vehicles::spawn(sedan(), {0, 0, 0}, Quat{1, 0, 0, 0});
    frames(3);  // the first step's suspension rays, before the car tips off the edge
    EXPECT_EQ(car.wheelContacts(), c.expected);
  }
}

TEST_F(VehiclePackageTest, EngineStartsAfterTheDelayAndOnlyThePlayersControllableVehicleObeys) {
  world();
  VehicleController& car = Vehicles::spawn(sedan(), {0, 0, 0}, Quat{1, 0, 0, 0});
  VehicleController& other = Vehicles::spawn(sedan(), {10, 0, 0}, Quat{1, 0, 0, 0});
  seconds(0.5);
  Vehicles::registerPlayerVehicle(car);
  car.startEngineDelayed();
  car.setCanControl(true);
  engine().input().pressKey("Up");
  // With the checks at 0.8 s and 0.8 + 2.5 = 3.3 s, the start delay has to end between them, early
  // enough for the car to cover 2 m. The key is held all along, so only the engine keeps the car
  // still at first.
  seconds(0.8);
  EXPECT_FALSE(car.engineRunning());
  EXPECT_NEAR(car.object().transform().position().z, 0.0f, 0.05f);
  seconds(2.5);
  EXPECT_TRUE(car.engineRunning());
  EXPECT_GT(car.object().transform().position().z, 2.0f);
  EXPECT_GT(car.inputs().throttle, 0.9f);
  EXPECT_NEAR(other.object().transform().position().z, 0.0f, 0.05f);  // not the player's

  car.setCanControl(false);
  engine().input().releaseKey("Up");
  // Three seconds of a working brake pedal would stop the car and put it in reverse, so a speed
  // still above zero shows that the key never reached it.
  engine().input().pressKey("Down");
  seconds(3.0);
  EXPECT_EQ(car.inputs().brake, 0.0f);
  EXPECT_GT(car.speedKmh(), 0.0f);  // rolls on, nobody brakes
}

TEST_F(VehiclePackageTest, KeyboardSteersRightTowardsPlusX) {
  world();
  VehicleController& car = playerCar();
  engine().input().pressKey("W");
  engine().input().pressKey("D");
  // Well before a full-lock circle at walking pace comes round.
  seconds(2.0);
  EXPECT_GT(car.object().transform().position().x, 1.0f);
  EXPECT_GT(car.object().transform().forward().x, 0.3f);
}

TEST_F(VehiclePackageTest, AutopilotDrivesThroughThePlayersControls) {
  world();
  VehicleController& car = playerCar();
  engine().input().pressKey("Down");  // the devices are overridden while it drives
  PlayerControls::setAutopilot({.throttle = 1.0f, .steer = -0.3f});
  seconds(3.0);
  EXPECT_GT(car.object().transform().position().z, 2.0f);
  EXPECT_LT(car.object().transform().position().x, -0.5f);
  // Down has been held since the start, so the brake takes effect as soon as the autopilot lets
  // go.
  PlayerControls::clearAutopilot();
  seconds(0.2);
  EXPECT_EQ(car.inputs().brake, 1.0f);
  // It cannot drive a car the player could not.
  car.setCanControl(false);
  PlayerControls::setAutopilot({.throttle = 1.0f});
  seconds(0.2);
  EXPECT_EQ(car.inputs().throttle, 0.0f);
}

// Every source drives on every platform: the on-screen controls (by finger or mouse) and the
// keyboard alike; pedals add up and the stronger steering wins.
TEST_F(VehiclePackageTest, EverySourceDrivesOnEveryPlatform) {
  Input& input = engine().input();
  struct Case {
    ControllerType type;
    MobileController scheme;
    std::function<void()> act;
    VehicleInputs expected;
  };
  const Case cases[] = {
      {ControllerType::Mobile, MobileController::TouchButtons,
       [] { PlayerControls::setGasPressed(true); PlayerControls::setSteer(-1); }, {.throttle = 1, .steer = -1}},
      {ControllerType::Mobile, MobileController::SteeringWheel,
       [] { PlayerControls::setBrakePressed(true); PlayerControls::setSteer(0.4f); }, {.brake = 1, .steer = 0.4f}},
      {ControllerType::Mobile, MobileController::Joystick,
       [] { PlayerControls::setSteer(7.0f); PlayerControls::setHandbrakePressed(true); }, {.steer = 1, .handbrake = true}},
      {ControllerType::Mobile, MobileController::Tilt,
       [&] { input.setAcceleration({0.25f, -1, 0}, true); PlayerControls::setSteer(-1); }, {.steer = 0.5f}},
      {ControllerType::Mobile, MobileController::TouchButtons, [&] { input.pressKey("Up"); }, {.throttle = 1}},
      {ControllerType::Keyboard, MobileController::TouchButtons, [] { PlayerControls::setGasPressed(true); },
       {.throttle = 1}},
      {ControllerType::Keyboard, MobileController::TouchButtons,
       [&] { input.pressKey("Down"); PlayerControls::setBrakePressed(true); input.setAxis("Horizontal", 0.3f);
             PlayerControls::setSteer(-0.6f); },
       {.brake = 1, .steer = -0.6f}},
      // Tilt is a phone's: on a desktop the on-screen steering it would replace is kept.
      {ControllerType::Keyboard, MobileController::Tilt,
       [&] { input.setAcceleration({0.4f, -1, 0}, true); PlayerControls::setSteer(0.2f); }, {.steer = 0.2f}},
  };
  for (const Case& c : cases) {
    PlayerControls::releaseOnScreen();
    input.releaseAll();
    input.setAxis("Horizontal", 0.0f);
    input.setAcceleration({0, 0, 0}, false);
    ControllerSettings::current().controllerType = c.type;
    ControllerSettings::current().mobileController = c.scheme;
    c.act();
    const VehicleInputs in = PlayerControls::read(input);
    const int at = static_cast<int>(&c - cases);
    EXPECT_EQ(in.throttle, c.expected.throttle) << at;
    EXPECT_EQ(in.brake, c.expected.brake) << at;
    EXPECT_FLOAT_EQ(in.steer, c.expected.steer) << at;
    EXPECT_EQ(in.handbrake, c.expected.handbrake) << at;
  }
}

// A steering key eases to full lock over 0.2 s and back to the centre twice as fast, so a tap
// of one step corrects a tenth of the lock; a gamepad's stick is taken as it stands.
TEST_F(VehiclePackageTest, KeyboardSteeringEasesIn) {
  // Each read moves the eased steering on by the time step it is given, so the number of read
  // calls in this test matters.
  Input& input = engine().input();
  input.pressKey("Right");
  // Full lock in 0.2 s is 5 per second, and 5 * 0.02 = 0.1. Four unchecked reads then reach 0.5
  // and the next one 0.6.
  EXPECT_NEAR(PlayerControls::read(input, 0.02f).steer, 0.1f, 1e-5f);
  for (int i = 0; i < 4; ++i) PlayerControls::read(input, 0.02f);
  EXPECT_NEAR(PlayerControls::read(input, 0.02f).steer, 0.6f, 1e-5f);
  for (int i = 0; i < 10; ++i) PlayerControls::read(input, 0.02f);
  EXPECT_FLOAT_EQ(PlayerControls::read(input, 0.02f).steer, 1.0f);
  input.releaseKey("Right");
  input.pressKey("Left");  // straight across: back through the centre at the faster rate
  // Returning runs at 10 per second, so one read takes 1.0 to 0.8 and four more reach 0. From
  // there the slower outward rate applies again and gives -0.1.
  EXPECT_NEAR(PlayerControls::read(input, 0.02f).steer, 0.8f, 1e-5f);
  for (int i = 0; i < 4; ++i) PlayerControls::read(input, 0.02f);
  EXPECT_NEAR(PlayerControls::read(input, 0.02f).steer, -0.1f, 1e-5f);
  input.releaseKey("Left");
  input.setAxis("Horizontal", -0.35f);
  EXPECT_FLOAT_EQ(PlayerControls::read(input, 0.02f).steer, -0.35f);
  input.setAxis("Horizontal", 0.0f);
}

TEST_F(VehiclePackageTest, ParkedInactiveVehicleDrivesAgainWhenShown) {
  world();
  VehicleController& car = playerCar();
  seconds(0.5);
  car.object().setActive(false);
  seconds(0.5);
  // While inactive the car reports no contacts at all, rather than keeping those from before it
  // was hidden.
  EXPECT_EQ(car.wheelContacts(), (std::array<bool, 4>{false, false, false, false}));
  car.object().setActive(true);
  PlayerControls::setAutopilot({.throttle = 1.0f});
  seconds(2.0);
  EXPECT_GT(car.object().transform().position().z, 2.0f);
  engine().destroy(car.object());
  frames(2);
  // The registered player vehicle has to be forgotten along with its object, or callers would get
  // a pointer to a destroyed car.
  EXPECT_EQ(Vehicles::playerVehicle(), nullptr);
}

TEST_F(VehiclePackageTest, MovingHurdleHitsTheVehicleRoot) {
  Scene& s = world();
  SpawnOptions opt;
  opt.rootTag = "ParentPlayer";
  opt.colliderTag = "Player";
  playerCar(opt);
  Object& hurdle = s.createObject("Hurdle");
  hurdle.transform().setPosition({-5, 1, 0});
  hurdle.addComponent<BoxCollider>().size = {1, 2, 3};
  auto& rec = hurdle.addComponent<HitRecorder>();
  seconds(0.5);
  // The hurdle's leading face starts at -5 + 0.5 = -4.5 and moves 0.1 a frame, so 90 frames carry
  // it 9 units, past the car's centre line. The loop ends at the first hit.
  for (int i = 0; i < 90 && rec.hits.empty(); ++i) {
    hurdle.transform().translate({0.1f, 0, 0}, Space::World);
    frames(1);
  }
  ASSERT_FALSE(rec.hits.empty());
  // The cabin child carries the tag Player, so this shows that the hit is reported with the root
  // object and not with the child.
  EXPECT_EQ(rec.hits.front(), "ParentPlayer");
}

TEST_F(VehiclePackageTest, CameraFollowsFromBehindOrbitsInTheShowroomAndChangesViews) {
  Scene& s = world();
  Object& rig = s.createObject("VehicleCamera");
  // Starts far ahead of the car and high above it, so being behind it two frames later shows that
  // the camera moves there without a long glide.
  rig.transform().setPosition({0, 30, 30});
  auto& cam = rig.addComponent<VehicleCamera>();
  auto& orbit = rig.addComponent<ShowroomOrbit>();
  orbit.setEnabled(false);
  rig.createChild("Main Camera");
  VehicleController& car = playerCar();
  frames(2);
  EXPECT_EQ(VehicleCamera::find(), &cam);
  EXPECT_EQ(cam.showroomOrbit(), &orbit);
  const Transform& t = car.object().transform();
  Vec3 offset = rig.transform().position() - t.position();
  EXPECT_LT(glm::dot(offset, t.forward()), -4.0f);  // behind
  EXPECT_GT(offset.y, 1.0f);
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.8 allows
  // about 37 degrees, which leaves room for looking down at the car.
  EXPECT_GT(glm::dot(rig.transform().forward(), t.forward()), 0.8f);  // looking the same way

  cam.setShowroomOrbit(true);
  frames(1);
  const Vec3 a = rig.transform().position();
  seconds(2.0);
  const Vec3 b = rig.transform().position();
  EXPECT_GT(glm::length(a - b), 1.0f);  // turning around the still car
  // Only x and z are compared, since the orbit distance is measured along the ground and the
  // camera's height would lengthen it.
  EXPECT_NEAR(glm::length(Vec2(b.x, b.z) - Vec2(t.position().x, t.position().z)), orbit.distance, 0.1f);
  cam.setShowroomOrbit(false);
  frames(1);
  offset = rig.transform().position() - t.position();
  EXPECT_LT(glm::dot(offset, t.forward()), -4.0f);

  cam.autoChangeCameraMode = true;
  cam.autoChangeInterval = 1.0f;
  // Just over one interval, so exactly one change of view is due.
  seconds(1.1);
  EXPECT_EQ(cam.mode, CameraMode::High);
  cam.autoChangeCameraMode = false;
  // Two more intervals' worth of time, in which the view would have moved on if automatic changing
  // were still on.
  seconds(2.0);
  EXPECT_EQ(cam.mode, CameraMode::High);
}

// Turning right, the view swings ahead of the car's heading to the right, so the road it turns
// onto shows; on a straight it looks the car's way.
TEST_F(VehiclePackageTest, CameraLooksIntoATurn) {
  Scene& s = world();
  Object& rig = s.createObject("VehicleCamera");
  rig.addComponent<VehicleCamera>();
  rig.createChild("Main Camera");
  VehicleController& car = playerCar();
  auto headingOf = [](Vec3 f) { return glm::degrees(std::atan2(f.x, f.z)); };
  auto lead = [&] { return wrapAngle(headingOf(rig.transform().forward()) - headingOf(car.object().transform().forward())); };
  engine().input().pressKey("W");
  seconds(2.0);
  EXPECT_NEAR(lead(), 0.0f, 3.0f);
  engine().input().pressKey("D");
  seconds(1.0);
  EXPECT_GT(lead(), 8.0f);
  engine().input().releaseKey("D");
  seconds(3.0);
  EXPECT_NEAR(lead(), 0.0f, 3.0f);
}

}  // namespace
}  // namespace sp::vehicle
