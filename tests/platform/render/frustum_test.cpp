#include "platform/render/frustum.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/render/view_math.h"

namespace sp {
namespace {

// At the origin looking down +Z, 60° high, 16:9, 0.1 to 100 m.
Frustum view() {
  CameraView cam;
  cam.fieldOfView = 60.0f;
  cam.nearPlane = 0.1f;
  cam.farPlane = 100.0f;
  return Frustum(projectionMatrix(cam, 16.0f / 9.0f) * viewMatrix(cam));
}

TEST(Frustum, KeepsWhatReachesTheViewAndDropsWhatLiesWhollyOutside) {
  struct Case {
    Vec3 centre, half;
    bool shown;
  } cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 0.5f}, true},      // ahead
      {{0, 0, -10}, {0.5f, 0.5f, 0.5f}, false},    // behind
      {{0, 0, 150}, {1, 1, 1}, false},             // past the far plane
      {{0, 0, 100.5f}, {1, 1, 1}, true},           // across it
      {{0, 0, 0}, {5, 5, 5}, true},                // round the camera
      {{30, 0, 10}, {1, 1, 1}, false},             // right of the view (its edge is ~10.3 m out at 10 m)
      {{11, 0, 10}, {1, 1, 1}, true},              // across the right edge
      {{-30, 0, 10}, {1, 1, 1}, false},            // left
      {{0, 12, 10}, {1, 1, 1}, false},             // above (the top edge is ~5.8 m up at 10 m)
      {{0, -6, 10}, {1, 1, 1}, true},              // across the bottom edge
      {{0, -30, 50}, {1000, 1, 1000}, true},       // a wide ground below, reaching into view
  };
  const Frustum f = view();
  for (const Case& c : cases) EXPECT_EQ(f.mayShow({c.centre, c.half}), c.shown) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
}

// Whatever a box holds that lands inside the clip volume, the box is kept.
TEST(Frustum, NeverDropsABoxWithAPointInView) {
  CameraView cam;
  cam.position = {3, 8, -20};
  cam.rotation = glm::angleAxis(glm::radians(35.0f), kUp) * glm::angleAxis(glm::radians(20.0f), kRight);
  const Mat4 viewProj = projectionMatrix(cam, 4.0f / 3.0f) * viewMatrix(cam);
  const Frustum f(viewProj);
  Random rng(7);
  int inView = 0;
  for (int i = 0; i < 4000; ++i) {
    const Vec3 centre{rng.range(-150.0f, 150.0f), rng.range(-60.0f, 80.0f), rng.range(-150.0f, 150.0f)};
    const Vec3 half{rng.range(0.1f, 8.0f), rng.range(0.1f, 8.0f), rng.range(0.1f, 8.0f)};
    bool seen = false;
    for (int s = 0; s < 27 && !seen; ++s) {
      const Vec3 p = centre + half * Vec3(float(s % 3 - 1), float(s / 3 % 3 - 1), float(s / 9 - 1));
      const Vec4 c = viewProj * Vec4(p, 1.0f);
      seen = std::abs(c.x) < c.w && std::abs(c.y) < c.w && std::abs(c.z) < c.w;
    }
    inView += seen;
    if (seen) {
      EXPECT_TRUE(f.mayShow({centre, half})) << i;
    }
  }
  EXPECT_GT(inView, 50);  // the draw hit the view often enough to mean something
}

TEST(Frustum, WorldBoxHoldsTheTurnedScaledMesh) {
  const Mat4 model = glm::translate(Mat4(1.0f), Vec3(10, 2, -4)) *
                     glm::mat4_cast(glm::angleAxis(glm::radians(30.0f), kUp)) * glm::scale(Mat4(1.0f), Vec3(4, 1, 2));
  const WorldBox box = worldBox(model, Vec3(-0.5f), Vec3(0.5f));
  EXPECT_NEAR(box.centre.x, 10.0f, 1e-5f);
  EXPECT_NEAR(box.centre.y, 2.0f, 1e-5f);
  // A 4 x 2 footprint turned 30°: half widths 2 cos 30 + 1 sin 30 and 2 sin 30 + 1 cos 30.
  EXPECT_NEAR(box.halfExtent.x, 2.0f * 0.8660254f + 0.5f, 1e-5f);
  EXPECT_NEAR(box.halfExtent.y, 0.5f, 1e-5f);
  EXPECT_NEAR(box.halfExtent.z, 1.0f + 0.8660254f, 1e-5f);
}

}  // namespace
}  // namespace sp
