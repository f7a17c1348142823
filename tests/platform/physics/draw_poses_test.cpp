// Bodies are drawn between their last two physics steps: at 60 frames a second a body moving
// at a steady speed is drawn the same distance further every frame, while its transform (what
// the game reads) still moves a whole 0.02 s step at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

using test::EngineTest;
using test::kFrame;

class DrawPosesTest : public EngineTest {
 protected:
  // A body gliding along +X at `speed` with no gravity or drag, a child riding on it.
  Object& glider(float speed) {
    Scene& s = scene();
    Physics::setGravity(Vec3{0.0f});
    Object& body = s.createObject("Glider");
    body.addComponent<Rigidbody>().setMass(10.0f);
    body.addComponent<BoxCollider>().size = {1, 1, 1};
    body.createChild("Rider").transform().setLocalPosition({0, 2, 0});
    frames(1);
    body.getComponent<Rigidbody>()->setVelocity({speed, 0, 0});
    frames(3);
    return body;
  }
};

TEST_F(DrawPosesTest, DrawnPoseSweepsEvenlyAcrossSixtyHertzFrames) {
  constexpr float kSpeed = 6.0f;
  Object& body = glider(kSpeed);
  Object& rider = *body.find("Rider");
  std::vector<float> drawn, simulated, riderDrawn;
  for (int i = 0; i < 61; ++i) {
    frames(1);
    drawn.push_back(engine().drawPoses().drawnPose(body).position.x);
    riderDrawn.push_back(engine().drawPoses().drawnWorld(rider)[3].x);
    simulated.push_back(body.transform().position().x);
  }
  const float perFrame = kSpeed * kFrame;
  int stillFrames = 0;
  for (size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_NEAR(drawn[i] - drawn[i - 1], perFrame, perFrame * 0.02f) << "frame " << i;
    EXPECT_NEAR(riderDrawn[i] - riderDrawn[i - 1], perFrame, perFrame * 0.02f) << "frame " << i;
    if (simulated[i] == simulated[i - 1]) ++stillFrames;
    // Drawn at most one step behind the simulation, never ahead of it.
    EXPECT_LE(drawn[i], simulated[i] + 1e-4f);
    EXPECT_GE(drawn[i], simulated[i] - kSpeed * 0.02f - 1e-4f);
  }
  // 50 steps in 60 frames: every sixth frame has no step, and the transform stands still.
  EXPECT_EQ(stillFrames, 10);
}

TEST_F(DrawPosesTest, MovedBodyIsDrawnWhereItNowIsWithoutSweepingThere) {
  Object& body = glider(6.0f);
  frames(1);
  body.transform().setPosition({100, 0, 0});
  EXPECT_EQ(engine().drawPoses().drawnPose(body).position, (Vec3{100, 0, 0}));
  frames(1);  // the step starts from the new place
  EXPECT_GT(engine().drawPoses().drawnPose(body).position.x, 99.9f);
  EXPECT_LT(engine().drawPoses().drawnPose(body).position.x, 100.2f);
}

TEST_F(DrawPosesTest, ObjectsWithoutBodiesAndRemovedBodiesAreDrawnAtTheirTransforms) {
  Object& body = glider(6.0f);
  Object& still = engine().activeScene()->createObject("Still");
  still.transform().setPosition({1, 2, 3});
  EXPECT_EQ(engine().drawPoses().drawnPose(still).position, (Vec3{1, 2, 3}));
  body.getComponent<Rigidbody>()->setEnabled(false);
  EXPECT_EQ(engine().drawPoses().drawnPose(body).position, body.transform().position());
}

}  // namespace
}  // namespace sp
