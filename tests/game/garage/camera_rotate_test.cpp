/*
 * Checks the orbit camera by feeding mouse axes frame by frame and reading its angles and
 * distances back. A wanted value is clamped first and the current one then eases towards it, so
 * the tests tell the limit apart from the path to it. The fixture rebuilds the scene on each
 * camera() call.
 */
#include "game/garage/CameraRotate.h"
#include "support/engine_fixture.h"

namespace sp::test {
namespace {

// One turn of 360 at most is added or taken before clamping: -370 becomes -10, while -800 becomes
// -440 and ends at -80.
TEST(CameraRotateClamp, WrapsOnceThenClamps) {
  struct Case {
    float in, out;
  };
  for (const Case& c : {Case{-370.0f, -10.0f}, Case{370.0f, 10.0f}, Case{100.0f, 80.0f}, Case{-100.0f, -80.0f},
                        Case{-800.0f, -80.0f}, Case{45.0f, 45.0f}})
    EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(c.in, -80.0f, 80.0f), c.out) << c.in;
}

class CameraRotateTest : public EngineTest {
 protected:
  // The setup callback runs while the scene is being built, so its values are in place before the
  // first frame. A second call replaces rot.
  CameraRotate& camera(std::function<void(CameraRotate&)> setup = {}) {
    scene([&](Scene& s) {
      Object& cam = s.createObject("Camera");
      cam.transform().setPosition({0.0f, 1.0f, -5.0f});
      rot = &cam.addComponent<CameraRotate>();
      if (setup) setup(*rot);
    });
    frames(1);
    return *rot;
  }
  CameraRotate* rot = nullptr;
};

// The camera sits at z = -5 looking ahead, so five units forward is (0, 1, 0).
TEST_F(CameraRotateTest, WithoutATargetOneIsMadeFiveUnitsAhead) {
  camera();
  Object* target = engine().activeScene()->find("Cam Target");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(rot->targetObject, &target->transform());
  EXPECT_NEAR(glm::distance(target->transform().position(), Vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f);
}

TEST_F(CameraRotateTest, DraggingUpLowersPitchWithinTheLimits) {
  camera();
  engine().input().pressMouse(0);
  engine().input().setAxis("Mouse Y", 1.0f);
  frames(1);
  const float after = rot->yDeg;
  EXPECT_LT(after, 0.0f + 1e-3f);
  frames(200);
  EXPECT_FLOAT_EQ(rot->yDeg, -80.0f);
  engine().input().setAxis("Mouse Y", -1.0f);
  // From -80 to 80 is twice the way of the first drag, hence twice the frames.
  frames(400);
  EXPECT_FLOAT_EQ(rot->yDeg, 80.0f);
}

TEST_F(CameraRotateTest, ZoomStopsAtTheLimitsAndEasesATenthOfTheGapPerFrame) {
  camera();
  engine().input().setAxis("Mouse ScrollWheel", 1.0f);
  frames(3);
  // Scrolling stops so that the wanted distance holds still while one easing step is measured.
  // From a distance of 5, for example, a step towards 0.6 gives 5 - 0.44 = 4.56.
  engine().input().setAxis("Mouse ScrollWheel", 0.0f);
  EXPECT_FLOAT_EQ(rot->desiredDistance, 0.6f);
  const float before = rot->currentDistance;
  frames(1);
  EXPECT_NEAR(rot->currentDistance, before + (0.6f - before) * 0.1f, 1e-4f);
  engine().input().setAxis("Mouse ScrollWheel", -1.0f);
  frames(30);
  EXPECT_FLOAT_EQ(rot->desiredDistance, 20.0f);
  EXPECT_NEAR(glm::distance(engine().activeScene()->find("Camera")->transform().position(),
                            rot->targetObject->position()),
              rot->currentDistance, 1e-3f);
}

// camera() already runs one frame, so 49 more make 50 without a turn, and the next two must show
// it. With rotateOnOff at 0 the angle stays put for 10 s.
TEST_F(CameraRotateTest, IdleTurnStartsAfterFiftyFramesAndNeverWhenSwitchedOff) {
  camera();
  const float x0 = rot->xDeg;
  frames(49);  // 50 idle frames with the first
  EXPECT_FLOAT_EQ(rot->xDeg, x0);
  frames(2);
  EXPECT_GT(rot->xDeg, x0);
  EXPECT_LT(rot->idleSmooth, 0.001f);

  camera([](CameraRotate& c) { c.rotateOnOff = 0.0f; });
  const float x1 = rot->xDeg;
  frames(600);
  EXPECT_FLOAT_EQ(rot->xDeg, x1);
}

}  // namespace
}  // namespace sp::test
