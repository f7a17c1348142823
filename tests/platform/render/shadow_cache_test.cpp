// The shadow cache, through the real renderer offscreen: static casters are drawn into the map
// once, and again only within the rectangle the moving ones left, moving ones every frame; and a
// cached frame looks exactly like one whose casters were all drawn afresh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/gl/gl_renderer.h"
#include "platform/render/meshes.h"
#include "platform/render/view_math.h"
#include "support/test_gl.h"

namespace sp {
namespace {

constexpr PixelSize kSize{320, 180};

Mat4 placed(Vec3 position, Vec3 scale) { return glm::scale(glm::translate(Mat4(1.0f), position), scale); }

float luminance(const RgbaPixels& px, Vec3 screen) {
  const uint8_t* p = px.at(int(screen.x), int(screen.y));
  return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

class ShadowCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const GlApi api = test::testsOnEs() ? GlApi::Es : kBuildGlApi;
    window_ = std::make_unique<GlWindow>(WindowOptions{"shadow test", kSize.width, kSize.height, false, false, false, api});
    renderer_ = std::make_unique<GlRenderer>(*window_);
    box_ = renderer_->createMesh(makeBox());
    plane_ = renderer_->createMesh(makePlane());
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }

  // A course (ground and a block, static) and a moving box, under a sun nearly overhead.
  void SetUp() override {
    const Color grey{0.5f, 0.5f, 0.5f, 1};
    items_ = {{plane_, {}, placed({0, 0, 8}, {40, 1, 40}), grey},
              {box_, {}, placed({-4, 1.5f, 8}, {2, 3, 2}), grey},
              {box_, {}, placed({3, 2, 6}, {2, 0.5f, 2}), grey}};
    items_[0].isStatic = items_[1].isStatic = true;
    frame_.camera.position = {0, 12, -4};
    frame_.camera.rotation = glm::angleAxis(glm::radians(50.0f), kRight);
    frame_.hasLight = true;
    frame_.light.direction = glm::normalize(Vec3(0.1f, -1.0f, 0.15f));
    frame_.quality = qualitySettings(0);
  }

  RgbaPixels render(const std::vector<DrawItem>& items) {
    frame_.items = items;
    renderer_->beginFrame();
    renderer_->drawScene(frame_);
    RgbaPixels px = renderer_->readPixels();
    renderer_->present();
    return px;
  }
  RgbaPixels render() { return render(items_); }
  // The same frame with every caster drawn afresh.
  RgbaPixels redrawn() {
    std::vector<DrawItem> moving = items_;
    for (DrawItem& i : moving) i.isStatic = false;
    return render(moving);
  }
  // The ground under the moving box's middle, on the screen.
  Vec3 groundUnder(Vec3 at) const {
    const Vec3 d = frame_.light.direction;
    return worldToScreen(frame_.camera, kSize, at + d * ((0.0f - at.y) / d.y));
  }

  static inline std::unique_ptr<GlWindow> window_;
  static inline std::unique_ptr<GlRenderer> renderer_;
  static inline MeshId box_, plane_;
  std::vector<DrawItem> items_;
  SceneFrame frame_;
};

TEST_F(ShadowCacheTest, StaticCastersAreDrawnOnceAndAMovingOneLeavesNoShadowBehind) {
  render();
  ASSERT_TRUE(renderer_->lastRemadeShadowCache());
  const int first = renderer_->lastDrawCalls();
  const Vec3 start = groundUnder({3, 2, 6});
  const float shaded = luminance(render(), start);
  EXPECT_FALSE(renderer_->lastRemadeShadowCache());
  // The block stays as it was drawn; the ground is drawn again only under the moving box.
  EXPECT_EQ(renderer_->lastDrawCalls(), first - 1);

  std::vector<DrawItem> none = items_;
  none.pop_back();
  const float open = luminance(render(none), start);
  ASSERT_LT(shaded, open - 20.0f);
  render();  // settled again with the box where it started

  for (float x : {1.0f, -1.0f, 6.0f}) {
    const Vec3 at{x, 2, 6 + x};
    items_[2].model = placed(at, {2, 0.5f, 2});
    const RgbaPixels cached = render();
    EXPECT_FALSE(renderer_->lastRemadeShadowCache());
    EXPECT_NEAR(luminance(cached, start), open, 2.0f) << "stale shadow where the box was, x " << x;
    EXPECT_NEAR(luminance(cached, groundUnder(at)), shaded, 6.0f) << x;
    EXPECT_EQ(cached.data, redrawn().data) << x;
    render();  // the cache back for the next step
  }
}

TEST_F(ShadowCacheTest, WhatRemakesTheCache) {
  struct Case {
    const char* what;
    std::function<void(SceneFrame&, std::vector<DrawItem>&)> change;
    bool remakes;
  };
  const Case cases[] = {
      {"nothing", [](SceneFrame&, std::vector<DrawItem>&) {}, false},
      {"a moving caster moved", [](SceneFrame&, std::vector<DrawItem>& i) { i[2].model[3].x += 2; }, false},
      {"a static caster's colour", [](SceneFrame&, std::vector<DrawItem>& i) { i[1].color.r = 1; }, false},
      {"the camera moved a little", [](SceneFrame& f, std::vector<DrawItem>&) { f.camera.position.x += 1; }, false},
      {"the camera moved far", [](SceneFrame& f, std::vector<DrawItem>&) { f.camera.position.z += 30; }, true},
      {"the light turned", [](SceneFrame& f, std::vector<DrawItem>&) { f.light.direction.x += 0.05f; }, true},
      {"the map size", [](SceneFrame& f, std::vector<DrawItem>&) { f.quality = qualitySettings(1); }, true},
      {"a static caster moved", [](SceneFrame&, std::vector<DrawItem>& i) { i[1].model[3].x += 2; }, true},
      {"a static caster went", [](SceneFrame&, std::vector<DrawItem>& i) { i.erase(i.begin() + 1); }, true},
      {"a static caster came",
       [](SceneFrame&, std::vector<DrawItem>& i) {
         DrawItem more = i[1];
         more.model[3].z -= 4;
         i.push_back(more);
       },
       true},
  };
  const std::vector<DrawItem> start = items_;
  const SceneFrame base = frame_;
  for (const Case& c : cases) {
    items_ = start;
    frame_ = base;
    render();
    render();
    ASSERT_FALSE(renderer_->lastRemadeShadowCache()) << c.what;
    c.change(frame_, items_);
    const RgbaPixels cached = render();
    EXPECT_EQ(renderer_->lastRemadeShadowCache(), c.remakes) << c.what;
    EXPECT_EQ(cached.data, redrawn().data) << c.what;
  }
}

}  // namespace
}  // namespace sp
