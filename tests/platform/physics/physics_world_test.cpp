// The Bullet world wrapper on its own: bodies, forces, constraints, triggers, contacts, rays.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/physics_world.h"

namespace sp {
namespace {

// The world moves on by this fixed amount per step(), so expected values are worked out per step
// and not per frame. With a step of 0.02 s, 50 steps are one second.
constexpr float kDt = PhysicsWorld::kStep;

// `half` holds half extents and the collider has no offset, so `pos` is the centre of the box. A
// ground at y = -0.5 with a half height of 0.5 therefore has its top at y = 0, which the resting
// heights below count on.
BodyDesc boxBody(BodyType type, Vec3 pos, Vec3 half, float mass = 1.0f) {
  BodyDesc d;
  d.type = type;
  d.mass = mass;
  d.position = pos;
  d.colliders.push_back({ShapeDesc::box(half)});
  return d;
}

// Enter events belong to the step that raised them, so a test that counts events steps one at a
// time and reads the list after each step instead of calling this.
void steps(PhysicsWorld& w, int n) {
  for (int i = 0; i < n; ++i) w.step();
}

// The box falls 1.5 m, which takes about 30 steps, and has the rest of the 150 to settle with its
// centre at its half height, 0.5. Summing the enters over all steps shows that a lasting contact
// is not reported again.
TEST(PhysicsWorld, BoxFallsOntoGroundAndReportsOneCollisionEnter) {
  PhysicsWorld w;
  int ground = 0;
  BodyDesc g = boxBody(BodyType::Static, {0, -0.5f, 0}, {10, 0.5f, 10});
  g.user = &ground;
  PhysicsBody& floor = w.createBody(g);
  PhysicsBody& box = w.createBody(boxBody(BodyType::Dynamic, {0, 2, 0}, {0.5f, 0.5f, 0.5f}));
  int enters = 0;
  for (int i = 0; i < 150; ++i) {
    w.step();
    for (const CollisionEnter& e : w.collisionEnters()) {
      ++enters;
      // The order of the two bodies in an event is not fixed, so both orders are accepted.
      EXPECT_TRUE((e.a == &box && e.b == &floor) || (e.a == &floor && e.b == &box));
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_NEAR(box.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(box.velocity()), 0.0f, 0.05f);
  EXPECT_EQ(floor.user(), &ground);
}

TEST(PhysicsWorld, ForceModesChangeVelocityAsDocumented) {
  struct Case {
    ForceMode mode;
    float expected;  // velocity after one step for 10 units on a 2 kg body
  };
  // With 10 units, 2 kg and a 0.02 s step the four results are 0.1, 0.2, 5 and 10 m/s. The mass is
  // not 1 so that modes which divide by it differ from those which do not.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * kDt},
      {ForceMode::Acceleration, 10.0f * kDt},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    // A new world for each mode keeps velocity from one case out of the next, and zero gravity
    // leaves the push as the only cause of motion.
    PhysicsWorld w;
    w.setGravity({0, 0, 0});
    PhysicsBody& b = w.createBody(boxBody(BodyType::Dynamic, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 2.0f));
    b.addForce({10, 0, 0}, c.mode);
    w.step();
    EXPECT_NEAR(b.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    w.step();  // forces last one step, impulses do not repeat
    EXPECT_NEAR(b.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
}

// The yaw of 90 degrees turns the body's forward onto world +X. A force wrongly applied in world
// space would show up in z instead, which is why both components are checked.
TEST(PhysicsWorld, RelativeForceFollowsTheBodyRotation) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  BodyDesc d = boxBody(BodyType::Dynamic, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  d.rotation = quatFromEuler({0, 90, 0});  // own forward is world right
  PhysicsBody& b = w.createBody(d);
  b.addRelativeForce(kForward, ForceMode::VelocityChange);
  w.step();
  EXPECT_NEAR(b.velocity().x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.velocity().z, 0.0f, 1e-4f);
}

TEST(PhysicsWorld, DragDividesVelocityEachStep) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  BodyDesc d = boxBody(BodyType::Dynamic, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  d.drag = 2.0f;
  PhysicsBody& b = w.createBody(d);
  b.setVelocity({10, 0, 0});
  steps(w, 50);
  // Each step divides the velocity by 1 + 2 * 0.02 = 1.04, and 1.04 to the power 50 is about 7.11,
  // leaving about 1.407 m/s. A smooth exponential decay would give about 1.353, which the
  // tolerance of 0.05 just rules out.
  EXPECT_NEAR(b.velocity().x, 10.0f / std::pow(1.0f + 2.0f * kDt, 50.0f), 0.05f);
}

TEST(PhysicsWorld, FreezePositionUsesWorldAxes) {
  PhysicsWorld w;
  PhysicsBody& b = w.createBody(boxBody(BodyType::Dynamic, {0, 0, 0}, {0.5f, 0.5f, 0.5f}));
  b.setConstraints(kFreezePositionY | kFreezePositionX);
  // The push has equal parts along a frozen and a free axis. Ten steps at 5 m/s cover about 1 m in
  // z, while x has to stay at zero although it was pushed just as hard.
  b.addForce({5, 0, 5}, ForceMode::VelocityChange);
  steps(w, 10);
  EXPECT_NEAR(b.position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(b.position().y, 0.0f, 1e-5f);  // gravity frozen out too
  EXPECT_GT(b.position().z, 0.5f);
}

TEST(PhysicsWorld, FreezeRotationUsesTheBodysOwnAxes) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  BodyDesc d = boxBody(BodyType::Dynamic, {0, 0, 0}, {0.5f, 0.5f, 0.5f});
  d.rotation = quatFromEuler({0, 90, 0});  // own z lies along world x
  d.constraints = kFreezeRotationZ;
  // Without angular drag the spin added below keeps its full value over the five steps, so it can
  // be compared closely.
  d.angularDrag = 0.0f;
  PhysicsBody& b = w.createBody(d);
  b.setAngularVelocity({3, 0, 0});  // about world x = own z: frozen
  // Read before any step, so the frozen axis has to be removed when the velocity is set and not
  // only while stepping.
  EXPECT_NEAR(glm::length(b.angularVelocity()), 0.0f, 1e-5f);
  // VelocityChange ignores inertia, so the spin becomes 1 rad/s. An impulse on this 1 kg unit
  // cube, whose inertia is 1/6, would give 6.
  b.addTorque({0, 0, 1}, ForceMode::VelocityChange);  // about own x: free
  steps(w, 5);
  EXPECT_NEAR(b.angularVelocity().z, 1.0f, 1e-3f);
  // Once the constraint is lifted, the same velocity that was refused above is kept, so freezing
  // leaves no lasting mark on the body.
  b.setConstraints(kConstraintsNone);
  b.setAngularVelocity({3, 0, 0});
  w.step();
  EXPECT_NEAR(b.angularVelocity().x, 3.0f, 1e-3f);
}

TEST(PhysicsWorld, CentreOfMassIsAnOffsetFromTheObjectPose) {
  PhysicsWorld w;
  w.setGravity({0, 0, 0});
  BodyDesc d;
  d.type = BodyType::Dynamic;
  d.position = {1, 2, 3};
  d.colliders.push_back({ShapeDesc::box({0.5f, 0.5f, 0.5f}), {0, 0, 0}});
  d.colliders.push_back({ShapeDesc::box({0.5f, 0.5f, 0.5f}), {0, 0, 2}});
  PhysicsBody& b = w.createBody(d);
  // Two equal boxes centred at z = 0 and z = 2 balance at z = 1. Added to the body's z of 3, this
  // gives the world value of 4.
  EXPECT_NEAR(b.centerOfMass().z, 1.0f, 1e-5f);  // volume centroid
  EXPECT_NEAR(b.worldCenterOfMass().z, 4.0f, 1e-5f);
  b.setCenterOfMass({0, -0.5f, 0});
  EXPECT_NEAR(b.worldCenterOfMass().y, 1.5f, 1e-5f);
  EXPECT_NEAR(b.position().z, 3.0f, 1e-5f);  // the object pose does not move
  // Spinning about the centre of mass moves the object origin around it.
  b.setAngularVelocity({0, 0, 3.14159f});
  // The centre of mass stays at y = 1.5 and the origin starts 0.5 above it, at y = 2. Fifty steps
  // at about pi rad/s are half a turn, which carries the origin to 0.5 below, y = 1.
  steps(w, 50);
  EXPECT_NEAR(b.position().y, 1.0f, 0.05f);
}

TEST(PhysicsWorld, TriggerReportsEachEntryOncePerCollider) {
  PhysicsWorld w;
  int zoneUser = 0;
  TriggerDesc t;
  t.collider = {ShapeDesc::box({2, 0.5f, 2})};
  // The user pointer is set after the braces because assigning a whole collider would overwrite
  // it.
  t.collider.user = &zoneUser;
  t.position = {0, 0, 0};
  PhysicsTrigger& zone = w.createTrigger(t);
  // A static collider in the zone is never reported.
  w.createBody(boxBody(BodyType::Static, {0, 0, 0}, {0.2f, 0.2f, 0.2f}));
  BodyDesc d;
  d.type = BodyType::Dynamic;
  d.position = {0, 3, 0};
  // The two boxes cover x from 0.3 to 0.9 on either side, so they pass the static box, which
  // reaches only 0.2 from the centre.
  d.colliders.push_back({ShapeDesc::box({0.3f, 0.3f, 0.3f}), {-0.6f, 0, 0}});
  d.colliders.push_back({ShapeDesc::box({0.3f, 0.3f, 0.3f}), {0.6f, 0, 0}});
  PhysicsBody& falling = w.createBody(d);
  // Without rotation both colliders stay level and go through the zone together.
  falling.setConstraints(kFreezeRotation);
  std::vector<TriggerEnter> seen;
  // Collects after every step, since entries of a step are lost to a caller who reads the list
  // only at the end of the run.
  auto run = [&](int n) {
    for (int i = 0; i < n; ++i) {
      w.step();
      for (const TriggerEnter& e : w.triggerEnters()) seen.push_back(e);
    }
  };
  run(60);  // falls through the zone (nothing below it but the tiny static box, off to the side)
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].trigger, &zone);
  EXPECT_EQ(seen[0].body, &falling);
  EXPECT_NE(seen[0].collider, seen[1].collider);
  EXPECT_EQ(zone.user(), &zoneUser);
  // Back above it and through again: new entries.
  falling.setPose({0, 3, 0}, Quat{1, 0, 0, 0});
  falling.setVelocity({0, 0, 0});
  run(60);
  EXPECT_EQ(seen.size(), 4u);
  // Disabled triggers see nothing; a disabled body that comes back inside enters again.
  falling.setPose({0, 0, 0}, Quat{1, 0, 0, 0});
  // Gravity and velocity are taken away so that the body stays inside during the enable and
  // disable checks; otherwise it would fall out and the counts would mix.
  falling.setUseGravity(false);
  falling.setVelocity({0, 0, 0});
  run(3);
  EXPECT_EQ(seen.size(), 6u);
  // Disabling has to end the overlap without an exit through the zone's edge. The two colliders
  // then count as entering once more on return, taking the total from 6 to 8.
  falling.setEnabled(false);
  run(3);
  falling.setEnabled(true);
  run(3);
  EXPECT_EQ(seen.size(), 8u);
  zone.setEnabled(false);
  // The body leaves and comes back while the zone is off. With an enabled zone this would add two
  // entries, so the unchanged 8 tests the zone's own switch.
  falling.setPose({0, 3, 0}, Quat{1, 0, 0, 0});
  run(2);
  falling.setPose({0, 0, 0}, Quat{1, 0, 0, 0});
  run(3);
  EXPECT_EQ(seen.size(), 8u);
}

// Rays are cast without a single step, so bodies must be found as soon as they are created. From
// top to bottom the ray can meet the shelf at y = 2.1, the trigger at 1.1 and the ground at 0;
// each query removes one of them.
TEST(PhysicsWorld, RaycastHonoursLengthLayersAndTriggers) {
  PhysicsWorld w;
  int groundUser = 0;
  BodyDesc g = boxBody(BodyType::Static, {0, -0.5f, 0}, {10, 0.5f, 10});
  g.colliders[0].user = &groundUser;
  PhysicsBody& ground = w.createBody(g);
  BodyDesc high = boxBody(BodyType::Static, {0, 2, 0}, {1, 0.1f, 1});
  high.layer = 8;
  PhysicsBody& shelf = w.createBody(high);
  TriggerDesc t;
  t.collider = {ShapeDesc::box({1, 0.1f, 1})};
  t.position = {0, 1, 0};
  PhysicsTrigger& zone = w.createTrigger(t);

  // The direction has length 2 on purpose: the distance must come back in metres, 5 - 2.1 = 2.9,
  // and not as a multiple of the given vector.
  auto hit = w.raycast({0, 5, 0}, {0, -2, 0}, 7.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, &shelf);
  EXPECT_NEAR(hit->distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 2.1f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

  hit = w.raycast({0, 5, 0}, {0, -1, 0}, 7.0f, kDefaultRaycastLayers & ~(1u << 8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->trigger, &zone);
  EXPECT_EQ(hit->body, nullptr);

  hit = w.raycast({0, 5, 0}, {0, -1, 0}, 7.0f, kDefaultRaycastLayers & ~(1u << 8), false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, &ground);
  EXPECT_EQ(hit->colliderUser, &groundUser);
  EXPECT_NEAR(hit->distance, 5.0f, 1e-3f);

  EXPECT_FALSE(w.raycast({0, 5, 0}, {0, -1, 0}, 2.5f));  // too short
  EXPECT_FALSE(w.raycast({0, 5, 0}, {0, 1, 0}, 7.0f));   // nothing above
  // Changing the layer of a live body must affect the next ray at once. The ray starts at 1.5,
  // below the shelf, and skips triggers, so the ground is the one thing it could meet.
  ground.setLayer(kLayerIgnoreRaycast);
  EXPECT_FALSE(w.raycast({0, 1.5f, 0}, {0, -1, 0}, 7.0f, kDefaultRaycastLayers, false));
}

TEST(PhysicsWorld, RayStartingInsideAColliderPassesThroughIt) {
  PhysicsWorld w;
  w.createBody(boxBody(BodyType::Static, {0, -0.5f, 0}, {10, 0.5f, 10}));
  PhysicsBody& car = w.createBody(boxBody(BodyType::Kinematic, {0, 1, 0}, {1, 0.5f, 2}));
  // The ray starts at the centre of the car, whose underside is at y = 0.5. Suspension-style rays
  // cast from within a body need the ground at y = 0, not that underside.
  auto hit = w.raycast({0, 1, 0}, {0, -1, 0}, 7.0f);
  ASSERT_TRUE(hit);
  EXPECT_NE(hit->body, &car);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
}

// Bullet's own convex cast drifts by centimetres on boxes this size, enough to drop wheel rays.
TEST(PhysicsWorld, RaysMeetLargeRotatedBoxesExactly) {
  PhysicsWorld w;
  BodyDesc g = boxBody(BodyType::Static, {0, -0.5f, 0}, {2000, 0.5f, 2000});
  w.createBody(g);
  BodyDesc tilted = boxBody(BodyType::Static, {0, 0, 0}, {300, 0.5f, 300});
  tilted.position = {5000, 0, 0};
  tilted.rotation = quatFromEuler({10, 0, 0});
  w.createBody(tilted);
  // The first two rays reach just 0.07 m and 0.05 m past the surface, so a small error in the cast
  // would turn a hit into a miss. The points also lie far from the centre of the box.
  for (Vec3 at : {Vec3{0, 0.68f, 0}, Vec3{1234.5f, 0.7f, -987.0f}, Vec3{-1999.0f, 0.3f, 1999.0f}}) {
    auto hit = w.raycast(at, {0, -1, 0}, 0.75f);
    ASSERT_TRUE(hit) << at.x;
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
  }
  auto hit = w.raycast({5000, 10, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit);
  const Vec3 up = quatFromEuler({10, 0, 0}) * kUp;
  EXPECT_NEAR(glm::dot(hit->normal, up), 1.0f, 1e-5f);
  // The top face lies 0.5 from the centre along its normal. A vertical ray through the centre
  // meets it at 0.5 / cos(10°), about 0.508.
  EXPECT_NEAR(hit->point.y, 0.5f / up.y, 1e-3f);
}

TEST(PhysicsWorld, RaycastNamesTheChildColliderThatWasHit) {
  PhysicsWorld w;
  int left = 0, right = 0;
  BodyDesc d;
  d.type = BodyType::Kinematic;
  d.colliders.push_back({ShapeDesc::box({0.5f, 0.5f, 0.5f}), {-2, 0, 0}});
  d.colliders.back().user = &left;
  d.colliders.push_back({ShapeDesc::sphere(0.5f), {2, 0, 0}});
  d.colliders.back().user = &right;
  w.createBody(d);
  auto hit = w.raycast({2, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  // The index is the position in `colliders`: the box pushed first is 0, the sphere is 1. The user
  // pointer has to belong to that same entry and not to the body.
  EXPECT_EQ(hit->collider, 1);
  EXPECT_EQ(hit->colliderUser, &right);
  hit = w.raycast({-2, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->colliderUser, &left);
}

// A hurdle moved pose by pose (as tweens move objects) must shove what it meets.
TEST(PhysicsWorld, MovedKinematicAndStaticBodiesPushAndReportContact) {
  for (BodyType hurdleType : {BodyType::Kinematic, BodyType::Static}) {
    PhysicsWorld w;
    PhysicsBody& floor = w.createBody(boxBody(BodyType::Static, {0, -0.5f, 0}, {20, 0.5f, 20}));
    PhysicsBody& box = w.createBody(boxBody(BodyType::Dynamic, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 100.0f));
    PhysicsBody& hurdle = w.createBody(boxBody(hurdleType, {-3, 0.6f, 0}, {0.5f, 0.5f, 1.5f}));
    steps(w, 20);
    bool hit = false;
    for (int i = 0; i < 100; ++i) {
      // The hurdle moves 0.05 m per step, or 2.5 m/s. Its front starts at x = -2.5 and meets the
      // box face at -0.5 after about 40 steps; the last pose is -3 + 0.05 * 99 = 1.95. Its
      // underside is 0.1 above the floor, so it slides over without touching.
      hurdle.movePose({-3 + 0.05f * i, 0.6f, 0}, Quat{1, 0, 0, 0});
      w.step();
      for (const CollisionEnter& e : w.collisionEnters())
        if ((e.a == &hurdle && e.b == &box) || (e.a == &box && e.b == &hurdle)) hit = true;
      for (const CollisionEnter& e : w.collisionEnters()) EXPECT_FALSE(e.a == &floor && e.b == &hurdle);
    }
    EXPECT_TRUE(hit) << static_cast<int>(hurdleType);
    EXPECT_GT(box.position().x, 1.0f) << static_cast<int>(hurdleType);
    EXPECT_NEAR(hurdle.position().x, 1.95f, 1e-4f);
  }
}

TEST(PhysicsWorld, EveryConvexShapeRestsOnTheGroundAtItsSize) {
  struct Case {
    ShapeDesc shape;
    float restingHeight;  // of the body's origin
  };
  // The capsule height of 2 includes its round ends: upright, the origin rests at 1.0, and lying
  // along x it rests at the radius, 0.3. The hull's base is at its own y = 0, so its origin comes
  // down to the floor.
  const Case cases[] = {
      {ShapeDesc::box({0.5f, 0.25f, 0.5f}), 0.25f},
      {ShapeDesc::sphere(0.4f), 0.4f},
      {ShapeDesc::capsule(0.3f, 2.0f, 1), 1.0f},
      {ShapeDesc::capsule(0.3f, 2.0f, 0), 0.3f},
      {ShapeDesc::convexHull({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0.8f, 0}}), 0.0f},
  };
  for (const Case& c : cases) {
    PhysicsWorld w;
    w.createBody(boxBody(BodyType::Static, {0, -0.5f, 0}, {10, 0.5f, 10}));
    BodyDesc d;
    d.type = BodyType::Dynamic;
    d.position = {0, 2, 0};
    // An explicit zero keeps the centre of mass at the origin instead of at the hull's centroid,
    // so the setup is the same for all shapes.
    d.centerOfMass = Vec3{0.0f};
    d.constraints = kFreezeRotation;  // stands as placed
    d.colliders.push_back({c.shape});
    PhysicsBody& b = w.createBody(d);
    steps(w, 120);
    EXPECT_NEAR(b.position().y, c.restingHeight, 0.05f) << static_cast<int>(c.shape.kind);
  }
}

TEST(PhysicsWorld, TriangleMeshRampCarriesABall) {
  PhysicsWorld w;
  // A 10 m ramp rising 2 m along +z.
  BodyDesc ramp;
  ramp.type = BodyType::Static;
  // The index order makes both triangle normals point upwards, towards the ball.
  ramp.colliders.push_back({ShapeDesc::triangleMesh({{-2, 0, 0}, {2, 0, 0}, {2, 2, 10}, {-2, 2, 10}}, {0, 2, 1, 0, 3, 2})});
  w.createBody(ramp);
  BodyDesc ball;
  ball.type = BodyType::Dynamic;
  ball.position = {0, 3, 5};
  ball.colliders.push_back({ShapeDesc::sphere(0.25f)});
  PhysicsBody& b = w.createBody(ball);
  steps(w, 50);
  // At z = 5 the ramp is 1 m high, so a ball of radius 0.25 lying there has its centre above 1.2.
  // The limit of 1.0 leaves room for some rolling.
  EXPECT_GT(b.position().y, 1.0f);  // resting or rolling on the ramp, not fallen through
  EXPECT_LT(b.position().z, 5.0f);  // rolling down towards z = 0

  // Three descriptions are refused with an exception instead of making a body: a moving triangle
  // mesh, a mesh whose indices 1 and 2 go past its single vertex, and a body with no colliders.
  BodyDesc bad = ramp;
  bad.type = BodyType::Dynamic;
  EXPECT_THROW(w.createBody(bad), std::invalid_argument);
  BodyDesc broken;
  broken.colliders.push_back({ShapeDesc::triangleMesh({{0, 0, 0}}, {0, 1, 2})});
  EXPECT_THROW(w.createBody(broken), std::invalid_argument);
  EXPECT_THROW(w.createBody(BodyDesc{}), std::invalid_argument);
}

TEST(PhysicsWorld, DestroyedBodiesLeaveNoEvents) {
  PhysicsWorld w;
  w.createBody(boxBody(BodyType::Static, {0, -0.5f, 0}, {10, 0.5f, 10}));
  // Placed 0.05 into the floor, so the very first step already reports the contact.
  PhysicsBody& box = w.createBody(boxBody(BodyType::Dynamic, {0, 0.45f, 0}, {0.5f, 0.5f, 0.5f}));
  w.step();
  ASSERT_EQ(w.collisionEnters().size(), 1u);
  w.destroyBody(box);
  // Events hold pointers to bodies, so destroying one must drop its events at once and not at the
  // next step; a reader would otherwise follow a dangling pointer.
  EXPECT_TRUE(w.collisionEnters().empty());
  steps(w, 3);
  EXPECT_TRUE(w.collisionEnters().empty());
}

// More touching pairs than the contact pools hold: the rest come from the heap, behave the
// same and go back when their bodies leave.
TEST(PhysicsWorld, ManyMoreTouchingPairsThanThePoolsHoldAllRest) {
  PhysicsWorld w;
  PhysicsBody& floor = w.createBody(boxBody(BodyType::Static, {0, -0.5f, 0}, {40, 0.5f, 40}));
  std::vector<PhysicsBody*> boxes;
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z)
      boxes.push_back(&w.createBody(boxBody(BodyType::Dynamic, {x * 1.5f - 15.0f, 0.6f, z * 1.5f - 15.0f}, {0.5f, 0.5f, 0.5f})));
  int enters = 0;
  for (int i = 0; i < 100; ++i) {
    w.step();
    for (const CollisionEnter& e : w.collisionEnters()) enters += (e.a == &floor || e.b == &floor) ? 1 : 0;
  }
  EXPECT_EQ(enters, 400);
  for (size_t i = 0; i < boxes.size(); i += 2) w.destroyBody(*boxes[i]);
  steps(w, 20);
  for (size_t i = 1; i < boxes.size(); i += 2) {
    EXPECT_NEAR(boxes[i]->position().y, 0.5f, 0.05f);
    EXPECT_FALSE(w.contactsOf(*boxes[i]).empty());
  }
  // Dropped again onto the floor: the pairs are made anew.
  for (size_t i = 1; i < boxes.size(); i += 2) {
    boxes[i]->setPose(boxes[i]->position() + Vec3{0, 1, 0}, boxes[i]->rotation());
    // Boxes that have lain still may be asleep, and a sleeping body would hang in the air at its
    // new pose instead of falling.
    boxes[i]->wakeUp();
  }
  enters = 0;
  for (int i = 0; i < 100; ++i) {
    w.step();
    for (const CollisionEnter& e : w.collisionEnters()) enters += (e.a == &floor || e.b == &floor) ? 1 : 0;
  }
  // Only the 200 boxes left after the removal can land, each once, although they had all touched
  // this floor before.
  EXPECT_EQ(enters, 200);
}

}  // namespace
}  // namespace sp
