// Physics components in a headless engine: bodies follow objects, entries reach components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

using test::EngineTest;

// Records what the physics system tells its object, in order.
struct Recorder : Component {
  SP_COMPONENT(Recorder)
 public:
  // Must be set before the first event arrives, since the callbacks use it unchecked.
  std::vector<std::string>* log = nullptr;
  void onTriggerEnter(Object& other) override { log->push_back(object().name() + " trigger " + other.name()); }
  void onCollisionEnter(Object& other) override { log->push_back(object().name() + " hit " + other.name()); }
  void fixedUpdate() override {
    if (logSteps) log->push_back(object().name() + " step");
  }
  void update() override {
    if (logSteps) log->push_back(object().name() + " update");
  }
  // Off by default, so that tests which count log entries see contacts and trigger entries only.
  bool logSteps = false;
};

// Builds small scenes from a ground box and a car. Recorders on different objects write to one
// log, so a test can check the order of events between objects as well as their number.
class PhysicsSystemTest : public EngineTest {
 protected:
  // With the default arguments the top face lies at y = 0 (centre -0.5, height 1), and the heights
  // expected in the tests are measured from there.
  Object& ground(Scene& s, Vec3 pos = {0, -0.5f, 0}, Vec3 size = {40, 1, 40}) {
    Object& g = s.createObject("Ground");
    g.transform().setPosition(pos);
    g.addComponent<BoxCollider>().size = size;
    return g;
  }
  // A car-like body: a root with a rigid body and box, a tagged child box on top.
  Object& car(Scene& s, Vec3 pos) {
    Object& root = s.createObject("Car");
    root.setTag("ParentPlayer");
    root.transform().setPosition(pos);
    root.addComponent<Rigidbody>().setMass(1000);
    // Centred on the root and 0.6 high, so the car rests with its root at y = 0.3. The cabin has
    // no body of its own: its box belongs to the root's rigid body.
    root.addComponent<BoxCollider>().size = {2, 0.6f, 4};
    root.addComponent<Recorder>().log = &log;
    Object& cabin = root.createChild("Cabin");
    cabin.setTag("Player");
    cabin.transform().setLocalPosition({0, 0.6f, -0.3f});
    cabin.addComponent<BoxCollider>().size = {1.8f, 0.6f, 2};
    return root;
  }
  // Shared by the Recorders of a test. GoogleTest builds a new fixture for each test, so it starts
  // empty.
  std::vector<std::string> log;
};

TEST_F(PhysicsSystemTest, BodyFallsOntoGroundAndBothSidesHearTheCollisionOnce) {
  Scene& s = scene();
  Object& g = ground(s);
  g.addComponent<Recorder>().log = &log;
  Object& c = car(s, {0, 3, 0});
  seconds(2.0);
  // Half the root box is 0.3, and the cabin sits 0.6 above that, at 0.9.
  EXPECT_NEAR(c.transform().position().y, 0.3f, 0.05f);
  EXPECT_NEAR(c.find("Cabin")->transform().position().y, 0.9f, 0.05f);
  // One entry for each side over two seconds: a contact that lasts is not reported again.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "Car hit Ground");
  EXPECT_EQ(log[1], "Ground hit Car");
}

TEST_F(PhysicsSystemTest, TriggerHearsEachEntryWithTheEnteringCollidersObject) {
  Scene& s = scene();
  ground(s);
  Object& zone = s.createObject("Zone");
  // With the size below, the zone spans z = 9 to 11 and y = 0 to 2, right in the car's path.
  zone.transform().setPosition({0, 1, 10});
  auto& box = zone.addComponent<BoxCollider>();
  box.size = {6, 2, 2};
  box.isTrigger = true;
  zone.addComponent<Recorder>().log = &log;
  // One centimetre above the resting height, so the car settles in the half second before it is
  // sent off.
  Object& c = car(s, {0, 0.31f, 0});
  seconds(0.5);
  c.getComponent<Rigidbody>()->setVelocity({0, 0, 10});
  seconds(2.0);
  // The car has a Recorder too; only what the zone heard is kept.
  std::erase_if(log, [](const std::string& l) { return l.rfind("Zone", 0) != 0; });
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].substr(0, 13), "Zone trigger ");
  // "Zone trigger " is 13 characters long, so the rest is the name of the entering object. The
  // names are sorted so that the check does not depend on which box enters first.
  std::vector<std::string> names{log[0].substr(13), log[1].substr(13)};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Cabin", "Car"}));
  EXPECT_GT(c.transform().position().z, 12.0f);  // a trigger pushes nothing
}

TEST_F(PhysicsSystemTest, TriggerAndCollisionCallbacksComeRightAfterTheStepBeforeUpdates) {
  Scene& s = scene();
  ground(s);
  Object& zone = s.createObject("Zone");
  auto& box = zone.addComponent<BoxCollider>();
  // The car starts inside this 6 m cube, so its entry needs no travel.
  box.size = {6, 6, 6};
  box.isTrigger = true;
  auto& rec = zone.addComponent<Recorder>();
  rec.log = &log;
  rec.logSteps = true;
  car(s, {0, 0.5f, 0});
  // A frame of 1/60 s is shorter than a physics step of 0.02 s, so some frames run no step; three
  // frames cover 0.05 s.
  frames(3);
  auto first = std::find(log.begin(), log.end(), "Zone trigger Car");
  ASSERT_NE(first, log.end());
  // Guards the look at the entry before it, which would otherwise read in front of the log.
  ASSERT_NE(first, log.begin());
  EXPECT_EQ(*(first - 1), "Zone step");  // the physics-step callbacks come first
  auto next = std::find_if(first, log.end(), [](const std::string& l) { return l == "Zone update"; });
  EXPECT_NE(next, log.end());
}

TEST_F(PhysicsSystemTest, RaycastReportsColliderObjectTagAndDistance) {
  Scene& s = scene();
  Object& g = ground(s);
  Object& spot = s.createObject("Spot");
  spot.setTag("Parking");
  spot.transform().setPosition({5, 0.05f, 0});
  spot.addComponent<BoxCollider>().size = {3, 0.1f, 5};
  Object& c = car(s, {0, 2, 0});
  frames(1);
  auto hit = Physics::raycast({5, 3, 0}, {0, -1, 0}, 7.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &spot);
  EXPECT_EQ(hit->tag, "Parking");
  EXPECT_EQ(hit->collider, spot.getComponent<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, nullptr);
  // The spot is 0.1 high and centred at 0.05, so its top is at y = 0.1 and the ray from y = 3
  // travels 2.9. The ground lies just below, so this also shows that the nearest hit wins.
  EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.1f, 1e-3f);

  hit = Physics::raycast({0, 5, 0}, {0, -1, 0}, 7.0f);
  ASSERT_TRUE(hit);
  // The cabin's roof is the highest part of the car. The object and tag are those of the child
  // that owns the collider, while the rigid body is found on its parent.
  EXPECT_EQ(hit->object->name(), "Cabin");
  EXPECT_EQ(hit->tag, "Player");
  EXPECT_EQ(hit->rigidbody, c.getComponent<Rigidbody>());

  // Both boxes have to be on the masked layer, or the ray would stop at the one left behind.
  c.find("Cabin")->setLayer(9);
  c.setLayer(9);
  frames(1);
  hit = Physics::raycast({0, 5, 0}, {0, -1, 0}, 7.0f, kDefaultRaycastLayers & ~(1u << 9));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &g);
  // From y = 5 a ray of length 3 ends at y = 2, short of the ground.
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 3.0f, kDefaultRaycastLayers & ~(1u << 9)));
}

// Hurdles are plain colliders (or kinematic bodies) that tweens move through their transforms.
TEST_F(PhysicsSystemTest, MovingHurdlesShoveTheCarAndHearTheHit) {
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic ? "kinematic body" : "plain collider");
    // Both passes share one fixture, and entries left from the first would satisfy the checks of
    // the second.
    log.clear();
    Scene& s = scene();
    ground(s);
    Object& c = car(s, {0, 0.31f, 0});
    Object& hurdle = s.createObject("Hurdle");
    hurdle.transform().setPosition({-4, 0.8f, 0});
    hurdle.addComponent<BoxCollider>().size = {1, 1.5f, 6};
    if (kinematic) hurdle.addComponent<Rigidbody>().setKinematic(true);
    hurdle.addComponent<Recorder>().log = &log;
    seconds(0.5);
    for (int i = 0; i < 120; ++i) {
      // The hurdle's face starts at x = -3.5 and the car's side is at -1. At 0.06 a frame the gap
      // of 2.5 closes after about 42 of the 120 frames, and the rest of the way pushes the car.
      hurdle.transform().translate({0.06f, 0, 0}, Space::World);
      frames(1);
    }
    EXPECT_GT(c.transform().position().x, 1.0f);
    EXPECT_NE(std::find(log.begin(), log.end(), "Hurdle hit Car"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Car hit Hurdle"), log.end());
  }
}

TEST_F(PhysicsSystemTest, DeactivatedAndDestroyedObjectsLeaveTheWorld) {
  Scene& s = scene();
  ground(s);
  Object& block = s.createObject("Block");
  block.transform().setPosition({0, 2, 0});
  block.addComponent<BoxCollider>();
  Object& c = car(s, {10, 0.31f, 0});
  frames(1);
  // The ray ends at y = 1, so it can meet the block but never the ground, and the car stands well
  // aside at x = 10.
  ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 4.0f));
  block.setActive(false);
  // No frame runs in between: deactivating takes the collider out of ray casts at once.
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 4.0f));
  block.setActive(true);
  frames(1);
  EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 4.0f));
  engine().destroy(block);
  frames(2);
  EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 4.0f));

  // A vehicle parked inactive (as the showroom does) keeps still and comes back where it was.
  seconds(0.5);
  const Vec3 parked = c.transform().position();
  c.setActive(false);
  seconds(1.0);
  c.setActive(true);
  seconds(0.5);
  EXPECT_NEAR(glm::length(c.transform().position() - parked), 0.0f, 0.02f);
}

TEST_F(PhysicsSystemTest, MovingADynamicObjectTeleportsItsBody) {
  Scene& s = scene();
  ground(s);
  Object& c = car(s, {0, 0.31f, 0});
  seconds(0.5);
  c.transform().setPosition({7, 0.31f, -3});
  c.transform().setRotation(quatFromEuler({0, 90, 0}));
  frames(2);  // bodies follow their objects at the next physics step
  EXPECT_NEAR(c.transform().position().x, 7.0f, 0.01f);
  // The looser tolerance leaves room for the cabin, which sits 0.3 behind the root and draws the
  // centre of mass about 0.09 back, now along x.
  EXPECT_NEAR(c.getComponent<Rigidbody>()->worldCenterOfMass().x, 7.0f, 0.15f);
  // Turned by 90 degrees, the 4 m long box reaches from x = 5 to 9. Unturned it would end at x = 8
  // and the ray would miss. The cabin ends at 7.7, so the root is what gets hit.
  auto hit = Physics::raycast({8.8f, 5, -3}, {0, -1, 0}, 7.0f);  // the body turned with it
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, &c);
}

TEST_F(PhysicsSystemTest, RigidbodySettingsBeforeTheFirstStepAreKept) {
  Scene& s = scene();
  Object& o = s.createObject("Ball");
  auto& rb = o.addComponent<Rigidbody>();
  o.addComponent<SphereCollider>();
  // These calls come before the first frame, and the checks below show that the body in the world
  // has taken them over.
  rb.setUseGravity(false);
  rb.setVelocity({1, 0, 0});
  rb.setConstraints(kFreezePositionZ);
  frames(1);
  ASSERT_NE(rb.body(), nullptr);
  seconds(1.0);
  EXPECT_NEAR(o.transform().position().x, 1.0f, 0.05f);
  EXPECT_NEAR(o.transform().position().y, 0.0f, 1e-4f);
  // A change of 50 m/s would carry the ball metres away within six frames if z were not frozen.
  rb.addForce({0, 0, 50}, ForceMode::VelocityChange);
  frames(6);
  EXPECT_NEAR(o.transform().position().z, 0.0f, 1e-4f);
}

TEST_F(PhysicsSystemTest, PausedTimeScaleHoldsTheWorldAlmostStill) {
  Scene& s = scene();
  ground(s);
  Object& o = s.createObject("Ball");
  o.transform().setPosition({0, 5, 0});
  o.addComponent<Rigidbody>();
  o.addComponent<SphereCollider>();
  frames(1);
  // Two real seconds become 0.002 s of game time, a tenth of one physics step.
  engine().time().timeScale = 0.001f;
  seconds(2.0);
  EXPECT_NEAR(o.transform().position().y, 5.0f, 0.01f);
}

TEST_F(PhysicsSystemTest, ColliderThatCannotBeBuiltIsLoggedNotFatal) {
  Scene& s = scene();
  Object& o = s.createObject("Odd");
  o.addComponent<Rigidbody>();
  auto& mesh = o.addComponent<MeshCollider>();
  // The mesh itself is well formed; it is refused because the body it belongs to is dynamic.
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh.triangles = {0, 1, 2};
  frames(2);
  EXPECT_TRUE(Log::contains("Physics: Odd: a dynamic body cannot use a triangle mesh collider"));
}

}  // namespace
}  // namespace sp
