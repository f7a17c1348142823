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

bool shows(const ShadowArea& area, Vec3 p) {
  const Vec4 c = area.viewProjection * Vec4(p, 1.0f);
  return std::abs(c.x) < 1.0f && std::abs(c.y) < 1.0f && std::abs(c.z) < 1.0f;
}

TEST(ViewMath, ShadowAreaCoversTheCircleAheadAndStaysPutUntilTheCameraGoesFar) {
  CameraView cam;
  cam.position = {100, 5, -40};
  const Vec3 light{0.3f, -1.0f, 0.2f};
  const ShadowArea first = fitShadowArea({}, cam, light, 40.0f, 1024);
  for (Vec3 p : {cam.position, cam.position + Vec3(0, 0, 30), cam.position + Vec3(20, 10, 20)})
    EXPECT_TRUE(shows(first, p));
  EXPECT_TRUE(shows(fitShadowArea({}, cam, {0, -1, 0}, 40.0f, 1024), cam.position));  // straight down

  cam.position.z += 5.0f;
  EXPECT_EQ(fitShadowArea(first, cam, light, 40.0f, 1024), first);  // a short way: the map keeps
  ShadowArea a = first;
  int moves = 0, steps = 0;
  for (float z = 0.0f; z < 400.0f; z += 2.0f, ++steps) {  // a drive: the area moves now and then
    cam.position.z = -35.0f + z;
    const ShadowArea next = fitShadowArea(a, cam, light, 40.0f, 1024);
    moves += next != a;
    a = next;
    for (Vec3 edge : {Vec3(0, 0, 39), Vec3(0, 0, -39), Vec3(39, 0, 0), Vec3(0, 20, -30)})
      ASSERT_TRUE(shows(a, shadowFocus(cam, 40.0f) + edge)) << z;
  }
  EXPECT_GT(moves, 2);
  EXPECT_LT(moves, steps / 6);
  cam.position.z = -35.0f;
  EXPECT_NE(fitShadowArea(first, cam, {0.3f, -1.0f, 0.25f}, 40.0f, 1024), first);  // the light turned
  EXPECT_NE(fitShadowArea(first, cam, light, 40.0f, 2048), first);
  EXPECT_NE(fitShadowArea(first, cam, light, 30.0f, 1024), first);
}

}  // namespace
}  // namespace sp
