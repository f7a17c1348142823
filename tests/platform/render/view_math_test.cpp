#include "platform/render/view_math.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

constexpr PixelSize kScreen{1280, 720};

TEST(ViewMath, RightIsRightAndUpIsUpOnScreen) {
  CameraView cam;  // at the origin, looking down +Z
  const Vec3 ahead = worldToScreen(cam, kScreen, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 640.0f, 0.01f);
  EXPECT_NEAR(ahead.y, 360.0f, 0.01f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(worldToScreen(cam, kScreen, {2, 0, 10}).x, 640.0f);
  EXPECT_LT(worldToScreen(cam, kScreen, {0, 2, 10}).y, 360.0f);  // screen y runs down
  EXPECT_LT(worldToScreen(cam, kScreen, {0, 0, -10}).z, 0.0f);   // behind
}

TEST(ViewMath, CameraTurnedRightLooksDownPlusX) {
  CameraView cam;
  cam.rotation = glm::angleAxis(glm::radians(90.0f), kUp);
  const Vec3 p = worldToScreen(cam, kScreen, {10, 0, 0});
  EXPECT_NEAR(p.x, 640.0f, 0.5f);
  EXPECT_GT(p.z, 0.0f);
  // What was ahead (+Z) is now on the camera's left.
  EXPECT_LT(worldToScreen(cam, kScreen, {10, 0, 3}).x, 640.0f);
}

TEST(ViewMath, FieldOfViewIsVertical) {
  CameraView cam;
  cam.fieldOfView = 90.0f;
  // At 45° up the point sits on the top edge.
  EXPECT_NEAR(worldToScreen(cam, kScreen, {0, 10, 10}).y, 0.0f, 0.01f);
}

TEST(ViewMath, ShadowProjectionCoversTheAreaAheadOfTheCamera) {
  CameraView cam;
  cam.position = {100, 5, -40};
  const Mat4 m = shadowViewProjection(cam, {0.3f, -1.0f, 0.2f}, 40.0f, 1024);
  for (Vec3 p : {cam.position, cam.position + Vec3(0, 0, 30), cam.position + Vec3(20, 10, 20)}) {
    const Vec4 c = m * Vec4(p, 1.0f);
    EXPECT_LT(std::abs(c.x / c.w), 1.0f);
    EXPECT_LT(std::abs(c.y / c.w), 1.0f);
    EXPECT_LT(std::abs(c.z / c.w), 1.0f);
  }
  // Straight down is a valid light direction too.
  const Vec4 below = shadowViewProjection(cam, {0, -1, 0}, 40.0f, 1024) * Vec4(cam.position, 1.0f);
  EXPECT_LT(std::abs(below.x / below.w), 1.0f);
}

}  // namespace
}  // namespace sp
