// Real rendering through Mesa: under no DISPLAY the window uses SDL's offscreen driver (EGL),
// so these run in CI without an X server.
#include "platform/render/gl/gl_renderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <optional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/media/image.h"
#include "platform/render/camera.h"
#include "platform/render/fonts.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay_hooks.h"
#include "platform/render/particle_system.h"
#include "platform/render/post_process.h"
#include "platform/render/render_system.h"
#include "platform/render/resource_cache.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/shader.h"
#include "platform/render/gl/shader_sources.h"
#include "platform/render/meshes.h"
#include "platform/render/view_area.h"
#include "platform/render/view_math.h"
#include "support/test_gl.h"

namespace sp {
namespace {

// Size of the window the suite shares. Tests turn world points into pixels with it, so one that
// resizes the window must put this size back.
constexpr PixelSize kSize{480, 270};
// Its luminance is about 45 (0.299 * 32 + 0.587 * 48 + 0.114 * 64), a figure the anti-aliasing
// test builds its limits on.
const Color kSky = Color::rgb(0x203040);

// Applied to a point from right to left: scale along the mesh's own axes, then turn, then move.
// Quat takes w first, so the default rotation is no turn at all.
Mat4 placed(Vec3 position, Vec3 scale, Quat rotation = Quat(1, 0, 0, 0)) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

// Sum of the red, green and blue differences, from 0 for the same colour to 765 for black against
// white. Alpha is ignored. Adding 0.5 rounds the float channel to the nearest byte, so a colour
// built from bytes compares exactly.
int diff(const uint8_t* p, Color c) {
  return std::abs(p[0] - int(c.r * 255 + 0.5f)) + std::abs(p[1] - int(c.g * 255 + 0.5f)) +
         std::abs(p[2] - int(c.b * 255 + 0.5f));
}

// Weighted brightness from 0 to 255. The weights add up to 1, so a grey pixel gives its own value,
// while pure red gives only about 76.
float luminance(const uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// The common start of the scene tests: a lit view from 4 m up at quality level 0, with no items.
// Tests that need sky, post-processing, a higher level or another camera set them on the returned
// copy.
SceneFrame baseFrame() {
  SceneFrame f;
  f.camera.position = {0, 4, -10};
  f.camera.rotation = glm::angleAxis(glm::radians(20.0f), kRight);  // looking a little down
  f.camera.clearColor = kSky;
  f.hasLight = true;
  f.quality = qualitySettings(0);
  return f;
}

// Holds one window, renderer, font set and pair of meshes for the whole suite, made once before
// its first test. What a test changes on them, such as the window size, is still there for the
// next one, so it has to be undone. Tests build a SceneFrame or a DrawList2D, pass it to render
// and check the pixels that come back.
class GlRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The same tests can run on an ES context; otherwise they use the API this build is made for.
    const GlApi api = test::testsOnEs() ? GlApi::Es : kBuildGlApi;
    window_ = std::make_unique<GlWindow>(WindowOptions{"render test", kSize.width, kSize.height, false, false, false, api});
    // The order is fixed: the renderer is built on the window, and the fonts and meshes on the
    // renderer.
    renderer_ = std::make_unique<GlRenderer>(*window_);
    fonts_ = std::make_unique<Fonts>(*renderer_);
    box_ = renderer_->createMesh(makeBox());
    plane_ = renderer_->createMesh(makePlane());
  }
  static void TearDownTestSuite() {
    // Released in the reverse order of creation, so the fonts still have their renderer and the
    // renderer its window while they are torn down.
    fonts_.reset();
    renderer_.reset();
    window_.reset();
  }

  // One frame; with a name, also saved as a PNG (see shotPath) before it is presented.
  static RgbaPixels render(const SceneFrame* frame, const DrawList2D* list = nullptr, const std::string& shot = {}) {
    // Either pointer may be null. With no frame the scene pass is skipped, which the 2D tests use
    // to draw over plain black; with no list the overlay pass is skipped.
    renderer_->beginFrame();
    if (frame) renderer_->drawScene(*frame);
    // Callers have already laid out their text in the list, which may have added glyphs to the
    // atlas, so the atlas is uploaded before the overlay that uses it is drawn.
    fonts_->upload();
    if (list) renderer_->drawOverlay(*list);
    if (!shot.empty()) saveScreenshot(*renderer_, shotPath(shot));
    // Read before present: after a buffer swap the contents of the back buffer are no longer
    // defined.
    RgbaPixels px = renderer_->readPixels();
    renderer_->present();
    return px;
  }

  static std::filesystem::path shotPath(const std::string& name) {
    // An unset variable and an empty one both fall back to the test's temporary folder.
    const char* dir = std::getenv("SKYPARK_SCREENSHOT_DIR");
    return std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / name;
  }

  static inline std::unique_ptr<GlWindow> window_;
  static inline std::unique_ptr<GlRenderer> renderer_;
  static inline std::unique_ptr<Fonts> fonts_;
  static inline MeshId box_, plane_;
};

TEST_F(GlRendererTest, DrawsBoxesAndTextIntoAScreenshot) {
  std::vector<DrawItem> items{{plane_, {}, placed({0, 0, 10}, {60, 1, 60}), Color::rgb(0x6a7a5a)}};
  // Five red boxes at x = -5, -2.5, 0, 2.5 and 5, each 1 m further back than the last. A height of
  // 0.75 is half their 1.5 m edge, so they stand on the ground.
  for (int i = 0; i < 5; ++i)
    items.push_back({box_, {}, placed({float(i - 2) * 2.5f, 0.75f, 6.0f + float(i)}, Vec3(1.5f)), Color::rgb(0xd04030)});
  SceneFrame frame = baseFrame();
  frame.items = items;
  DrawList2D ui;
  const ScreenRect panel{10, 10, 200, 44};
  ui.roundedRect(panel, 10, Color::rgb(0x101820, 0.9f));
  TextStyle title;
  title.size = 26;
  title.align = TextAlign::Centre;
  title.valign = TextVAlign::Middle;
  fonts_->draw(ui, title, panel, "SKYPARK 300");

  const RgbaPixels px = render(&frame, &ui, "render-boxes-and-text.png");
  ASSERT_EQ(px.width, kSize.width);
  ASSERT_EQ(px.height, kSize.height);
  // Each comparison adds 0 or 1, so this counts the pixels that clearly differ from the clear
  // colour.
  int notSky = 0;
  for (int y = 0; y < px.height; ++y)
    for (int x = 0; x < px.width; ++x) notSky += diff(px.at(x, y), kSky) > 30;
  // Ground and boxes must cover more than a third of the picture, which a scene pass that drew
  // nothing would fail.
  EXPECT_GT(notSky, px.width * px.height / 3);

  float darkest = 255, brightest = 0;
  // The margins keep the scan off the panel's edges and its corners of radius 10, so a bright
  // pixel found here comes from the title and not from the scene behind.
  for (int y = int(panel.y) + 4; y < int(panel.bottom()) - 4; ++y)
    for (int x = int(panel.x) + 12; x < int(panel.right()) - 12; ++x) {
      darkest = std::min(darkest, luminance(px.at(x, y)));
      brightest = std::max(brightest, luminance(px.at(x, y)));
    }
  // The darkest pixel shows the panel was drawn, the brightest that the title lies on top of it.
  EXPECT_LT(darkest, 60.0f);
  EXPECT_GT(brightest, 200.0f);

  const auto file = shotPath("render-boxes-and-text.png");
  int w = 0, h = 0, n = 0;
  // Reads the PNG back from disk as four channels, so the saved file itself is checked and not
  // just the pixels in memory.
  unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, kSize.width);
  EXPECT_EQ(h, kSize.height);
  stbi_image_free(back);
}

TEST_F(GlRendererTest, PictureIsNotMirroredAndRowsRunFromTheTop) {
  // Red on the right, blue on the left, green above the middle. The colours lie far apart, so each
  // box can be found by colour alone.
  std::vector<DrawItem> items{{box_, {}, placed({3, 2, 5}, Vec3(1.5f)), {1, 0, 0, 1}, true, true},
                              {box_, {}, placed({-3, 2, 5}, Vec3(1.5f)), {0, 0, 1, 1}, true, true},
                              {box_, {}, placed({0, 5, 5}, Vec3(1.0f)), {0, 1, 0, 1}, true, true}};
  SceneFrame frame = baseFrame();
  // No turn, so the camera looks level along +Z and world right and up match right and up in the
  // picture.
  frame.camera.rotation = Quat(1, 0, 0, 0);
  frame.camera.position = {0, 2, -5};
  frame.items = items;
  DrawList2D ui;
  ui.rect({0, 0, 20, 10}, {1, 1, 0, 1});
  const RgbaPixels px = render(&frame, &ui);

  // Finds the centre of the pixels close to a colour: the mean x is returned, the mean y goes out
  // through meanY. Both are -1 when nothing matches, which the checks against 0 below turn into a
  // failure.
  auto meanX = [&](Color c, float& meanY) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < px.height; ++y)
      for (int x = 0; x < px.width; ++x)
        if (diff(px.at(x, y), c) < 60) sx += x, sy += y, ++n;
    meanY = n ? float(sy / n) : -1;
    return n ? float(sx / n) : -1.0f;
  };
  float ry, by, gy;
  const float red = meanX({1, 0, 0, 1}, ry), blue = meanX({0, 0, 1, 1}, by), green = meanX({0, 1, 0, 1}, gy);
  ASSERT_GT(red, 0);
  ASSERT_GT(blue, 0);
  ASSERT_GT(green, 0);
  EXPECT_GT(red, px.width / 2.0f);   // +X is on the right
  EXPECT_LT(blue, px.width / 2.0f);
  EXPECT_LT(gy, ry);                 // higher is up the screen
  // Ties the projection done on the CPU to what the GPU drew. The mean of a box's visible pixels
  // is not quite its projected centre, hence a few pixels of tolerance.
  const Vec3 expected = worldToScreen(frame.camera, kSize, {3, 2, 5});
  EXPECT_NEAR(red, expected.x, 6.0f);
  EXPECT_NEAR(ry, expected.y, 6.0f);
  EXPECT_LT(diff(px.at(2, 2), {1, 1, 0, 1}), 10);  // the 2D rectangle at the top left
  // The opposite corner must not be yellow; it would be if the rows came back bottom first.
  EXPECT_GT(diff(px.at(2, px.height - 3), {1, 1, 0, 1}), 100);
}

TEST_F(GlRendererTest, BackFacesAreCulled) {
  std::vector<DrawItem> items{{plane_, {}, placed({0, 0, 0}, Vec3(20.0f)), {1, 1, 1, 1}, false, true}};
  SceneFrame frame = baseFrame();
  frame.items = items;
  // Draws the plane from a given eye and pitch and tells how far the middle pixel is from the
  // clear colour: large when the plane is seen, near 0 when it is culled.
  auto centreDiff = [&](Vec3 eye, float pitch) {
    frame.camera.position = eye;
    frame.camera.rotation = glm::angleAxis(glm::radians(pitch), kRight);
    const RgbaPixels px = render(&frame);
    return diff(px.at(px.width / 2, px.height / 2), kSky);
  };
  EXPECT_GT(centreDiff({0, 5, 0}, 90.0f), 100);  // from above, looking down: white
  EXPECT_LT(centreDiff({0, -5, 0}, -90.0f), 10);  // from below: only sky
}

TEST_F(GlRendererTest, ShadowsDarkenTheGroundUnderABox) {
  std::vector<DrawItem> items{{plane_, {}, placed({0, 0, 5}, {40, 1, 40}), {0.5f, 0.5f, 0.5f, 1}},
                              {box_, {}, placed({0, 2, 5}, {2, 0.5f, 2}), {0.5f, 0.5f, 0.5f, 1}}};
  SceneFrame frame = baseFrame();
  frame.items = items;
  // Almost straight down: the shadow moves 0.05 m along z for each metre of height. From the box's
  // lower front edge at z = 4 and 1.75 m up, it starts near z = 4.09.
  frame.light.direction = glm::normalize(Vec3(0.0f, -1.0f, 0.05f));
  // A ground point under the front half of the box, which this camera sees past the box.
  frame.camera.position = {0, 6, -4};
  frame.camera.rotation = glm::angleAxis(glm::radians(35.0f), kRight);
  // At z = 4.4 this point lies inside the shadow, which starts near 4.09, while the next one at x
  // = 5 is well clear of the box, whose side is at x = 1.
  const Vec3 spot = worldToScreen(frame.camera, kSize, {0.0f, 0.0f, 4.4f});
  const Vec3 open = worldToScreen(frame.camera, kSize, {5.0f, 0.0f, 5.1f});
  float lum[3] = {}, openLum = 0;
  for (ShadowMode mode : {ShadowMode::None, ShadowMode::Hard, ShadowMode::Soft}) {
    frame.light.shadows = mode;
    const RgbaPixels px = render(&frame, nullptr, mode == ShadowMode::Soft ? "render-shadow.png" : "");
    // The mode's number is the index, so the checks below rely on None, Hard and Soft being 0, 1
    // and 2.
    lum[int(mode)] = luminance(px.at(int(spot.x), int(spot.y)));
    openLum = luminance(px.at(int(open.x), int(open.y)));
  }
  EXPECT_LT(lum[1], lum[0] - 40);
  EXPECT_LT(lum[2], lum[0] - 40);
  // openLum holds the value of the last pass, Soft. It can be compared with the other point's
  // unshadowed value because both lie on the same flat grey plane under one directional light.
  EXPECT_NEAR(openLum, lum[0], 3.0f);  // outside the shadow nothing changes
}

TEST_F(GlRendererTest, SkyReplacesTheBackgroundAndFarThingsFadeIntoItsHorizon) {
  const Color red = Color::rgb(0xc03020);
  // Two boxes of the same red, one about 18 m from the camera and one about 740 m, so a difference
  // in their colour comes from the distance.
  std::vector<DrawItem> items{{box_, {}, placed({-3, 4, 8}, Vec3(2.0f)), red},
                              {box_, {}, placed({200, 40, 700}, Vec3(120.0f)), red}};
  SceneFrame frame = baseFrame();
  frame.camera.rotation = Quat(1, 0, 0, 0);
  frame.items = items;
  frame.sky.enabled = true;
  frame.sky.fogDensity = 0.004f;
  // Without clouds the pixel read at the top of the picture is plain sky.
  frame.sky.cloudCover = 0.0f;
  const RgbaPixels px = render(&frame, nullptr, "render-sky.png");
  const uint8_t* top = px.at(px.width / 2, 2);
  EXPECT_GT(diff(top, kSky), 30);  // the dome, not the clear colour
  // Bytes run red, green, blue, so this asks for clearly more blue than red.
  EXPECT_GT(top[2], top[0] + 40);  // blue overhead
  const Vec3 nearAt = worldToScreen(frame.camera, kSize, {-3, 4, 8});
  const Vec3 farAt = worldToScreen(frame.camera, kSize, {200, 40, 700});
  const uint8_t* nearPx = px.at(int(nearAt.x), int(nearAt.y));
  const uint8_t* farPx = px.at(int(farAt.x), int(farAt.y));
  EXPECT_GT(nearPx[0], nearPx[2] + 40);  // still red up close
  const uint8_t* horizon = px.at(int(farAt.x), int(worldToScreen(frame.camera, kSize, {200, 4, 1000}).y));
  EXPECT_LT(std::abs(farPx[0] - horizon[0]) + std::abs(farPx[2] - horizon[2]), 40);  // faded into the haze
}

// A dark floor seen at a slant mirrors the bright sky when it is shiny, at Medium and High; Low
// draws no shine, and a floor without it is the same at every level.
TEST_F(GlRendererTest, ShinySurfacesMirrorTheSkyAboveLowOnly) {
  SceneFrame frame = baseFrame();
  frame.sky.enabled = true;
  frame.sky.cloudCover = 0.0f;
  frame.sky.fogDensity = 0.0f;
  // One colour from horizon to zenith, so the brightness of the reflection does not depend on
  // which part of the sky the floor mirrors.
  frame.sky.zenith = frame.sky.horizon = Color::rgb(0xd0e0ff);
  const Vec3 at{0, 0, 20};
  std::vector<DrawItem> items{{box_, {}, placed(at, {40, 0.2f, 40}), Color::rgb(0x202020)}};
  frame.items = items;
  // The slab is 0.2 thick and centred on at, so adding 0.1 gives a point on its top face.
  const Vec3 spot = worldToScreen(frame.camera, kSize, at + Vec3(0, 0.1f, 0));
  // Draws the slab with a given surface at a given quality level and returns its brightness at the
  // chosen spot. It changes items[0] after frame.items was set, so the frame has to refer to the
  // vector for the new surface to show.
  auto floorAt = [&](int level, Surface surface) {
    items[0].surface = surface;
    frame.quality = qualitySettings(level);
    return luminance(render(&frame).at(int(spot.x), int(spot.y)));
  };
  for (int level = 0; level < kQualityLevelCount; ++level) {
    const float plain = floorAt(level, {}), shiny = floorAt(level, {.reflection = 1.0f});
    if (level == 0) EXPECT_NEAR(shiny, plain, 1.0f) << "Low";
    else EXPECT_GT(shiny, plain + 40.0f) << qualityLevelName(level);
    // Level 0 serves as the reference for a floor without shine.
    EXPECT_NEAR(plain, floorAt(0, {}), 1.0f) << qualityLevelName(level);
  }
}

// The window is cleared only when a frame draws into it, and under a sky the scene's image only
// has its depth cleared: neither may let a frame show the one before it.
TEST_F(GlRendererTest, AFrameShowsNothingOfTheFrameBefore) {
  const Color red = Color::rgb(0xc03020);
  std::vector<DrawItem> items{{box_, {}, placed({0, 4, 2}, Vec3(1.5f)), red}};
  const std::pair<int, int> spots[] = {{5, 5}, {kSize.width / 2, kSize.height / 2}, {kSize.width - 5, kSize.height - 5}};
  // Four frames are drawn in turn, each followed by one that would give away leftovers: sky with a
  // red box, a plain red clear, a frame with nothing in it, then the sky without the box.
  for (int level = 0; level < kQualityLevelCount; ++level) {
    const char* name = qualityLevelName(level);
    SceneFrame sky = baseFrame();
    sky.quality = qualitySettings(level);
    sky.items = items;
    sky.sky.enabled = true;
    sky.sky.cloudCover = 0.0f;
    render(&sky);
    SceneFrame plain = baseFrame();
    plain.quality = sky.quality;
    plain.camera.clearColor = red;
    const RgbaPixels cleared = render(&plain);
    // An exact match: no trace of the sky or the box drawn just before may remain.
    for (const auto& [x, y] : spots) EXPECT_EQ(diff(cleared.at(x, y), red), 0) << name << ": no sky, the clear colour";
    const RgbaPixels empty = render(nullptr);
    EXPECT_EQ(diff(empty.at(5, 5), {0, 0, 0, 1}), 0) << name << ": a frame with nothing drawn is black";
    sky.items = {};
    const RgbaPixels open = render(&sky);
    // The window was filled with red two frames ago and the box stood in the middle before that,
    // so red at a spot would be left from an earlier frame.
    for (const auto& [x, y] : spots) EXPECT_GT(diff(open.at(x, y), red), 60) << name << ": red left at " << x << "," << y;
  }
}

TEST_F(GlRendererTest, PostProcessingBloomsAndDarkensTheCorners) {
  std::vector<DrawItem> items{{box_, {}, placed({0, 4, 2}, Vec3(1.5f)), {1, 1, 1, 1}, false, true}};
  SceneFrame frame = baseFrame();
  // Mid grey leaves room both ways: the vignette can darken it and the bloom can brighten it, and
  // both can be measured.
  frame.camera.clearColor = Color::rgb(0x808080);
  frame.items = items;
  const RgbaPixels plain = render(&frame);
  frame.post.enabled = true;
  const RgbaPixels post = render(&frame, nullptr, "render-post.png");
  EXPECT_LT(luminance(post.at(1, 1)), luminance(plain.at(1, 1)) - 10);  // vignette
  // Just outside the white box's right edge the bloom brightens the grey.
  const Vec3 edge = worldToScreen(frame.camera, kSize, {0.75f, 4, 2});
  // The box's edge is at x = 0.75, half of its width of 1.5. Eight pixels further right the plain
  // picture shows the background, so extra light there has spread from the box.
  const int x = int(edge.x) + 8, y = int(worldToScreen(frame.camera, kSize, {0, 4, 2}).y);
  EXPECT_GT(luminance(post.at(x, y)), luminance(plain.at(x, y)) + 4);
}

// A white slab tilted against a dark background: above Low the staircase along its edges is
// blended into in-between shades; at Low every pixel is one colour or the other.
TEST_F(GlRendererTest, EdgesAreAntiAliasedAboveLowOnly) {
  std::vector<DrawItem> items{{box_, {}, placed({0, 4, 2}, {5, 2, 0.2f}, glm::angleAxis(glm::radians(12.0f), kForward)),
                               {1, 1, 1, 1}, false, true}};
  SceneFrame frame = baseFrame();
  frame.items = items;
  for (int level = 0; level < kQualityLevelCount; ++level) {
    frame.quality = qualitySettings(level);
    const RgbaPixels px = render(&frame, nullptr, "render-aa-" + std::to_string(level) + ".png");
    // Columns through the slab's middle: where the top edge crosses each, is there a blend?
    const Vec3 left = worldToScreen(frame.camera, kSize, {-2, 4, 2}), right = worldToScreen(frame.camera, kSize, {2, 4, 2});
    int columns = 0, blended = 0;
    for (int x = int(left.x); x <= int(right.x); ++x) {
      ++columns;
      bool between = false;
      // Scans down from the top to the row of the slab's middle, which crosses the upper edge but
      // does not reach the lower one.
      for (int y = 1; y < int(left.y); ++y) {
        const float l = luminance(px.at(x, y));
        between = between || (l > 70 && l < 230);  // the background is 45
      }
      blended += between;
    }
    // Makes sure enough columns were looked at; with none, the check for Low would pass on an
    // empty count.
    ASSERT_GT(columns, 50);
    if (level == 0) EXPECT_EQ(blended, 0) << "Low stays sharp";
    else EXPECT_GT(blended, columns / 2) << qualityLevelName(level);
  }
}

// At a render scale below 1 the scene is drawn smaller and brought up to the whole window,
// filtered: the same picture, softer, in the same place; the interface on top stays sharp.
TEST_F(GlRendererTest, AScaledSceneFillsTheWindowUnderAFullSizeInterface) {
  std::vector<DrawItem> items{{plane_, {}, placed({0, 0, 10}, {60, 1, 60}), Color::rgb(0x6a7a5a)}};
  for (int i = 0; i < 5; ++i)
    items.push_back({box_, {}, placed({float(i - 2) * 2.5f, 0.75f, 6.0f + float(i)}, Vec3(1.5f)), Color::rgb(0xd04030)});
  DrawList2D ui;
  // One pixel wide at x = 20, so smoothing or a shift of the interface would show up in columns 19
  // and 21.
  ui.rect({20, 20, 1, 60}, {1, 1, 1, 1});  // a line one pixel wide
  for (bool post : {false, true}) {
    for (int level = 0; level < kQualityLevelCount; ++level) {
      const std::string name = std::string(qualityLevelName(level)) + (post ? ", post" : "");
      SceneFrame frame = baseFrame();
      frame.items = items;
      frame.sky.enabled = true;
      frame.sky.cloudCover = 0.0f;
      frame.post.enabled = post;
      frame.quality = qualitySettings(level);
      // The full-size picture is the reference for the scaled one, drawn with the same settings so
      // that the scale is the one difference.
      const RgbaPixels full = render(&frame, &ui);
      frame.renderScale = 0.5f;
      const RgbaPixels half = render(&frame, &ui, "render-scale-half-" + std::to_string(level) + ".png");
      ASSERT_EQ(half.width, kSize.width);
      ASSERT_EQ(half.height, kSize.height);
      long total = 0;
      int far = 0;
      for (int y = 0; y < kSize.height; ++y)
        for (int x = 30; x < kSize.width; ++x) {
          const uint8_t* a = full.at(x, y);
          const int d = std::abs(a[0] - half.at(x, y)[0]) + std::abs(a[1] - half.at(x, y)[1]) +
                        std::abs(a[2] - half.at(x, y)[2]);
          total += d;
          // Counts pixels that are badly off. Softer edges may cause some, but a picture that is
          // shifted or of the wrong size would give many more.
          far += d > 150;
        }
      const int pixels = (kSize.width - 30) * kSize.height;
      EXPECT_LT(double(total) / pixels, 8.0) << name << ": the same picture, in the same place";
      // The area is 450 * 270 = 121500 pixels, so fewer than 1215 may be badly off.
      EXPECT_LT(far, pixels / 100) << name;
      // Stays two rows inside the line, which runs from row 20 to row 79.
      for (int y = 22; y < 78; ++y) {
        EXPECT_EQ(diff(half.at(20, y), {1, 1, 1, 1}), 0) << name << ": the line at row " << y;
        EXPECT_GT(diff(half.at(19, y), {1, 1, 1, 1}), 60) << name << ": left of the line, row " << y;
        EXPECT_GT(diff(half.at(21, y), {1, 1, 1, 1}), 60) << name << ": right of the line, row " << y;
      }
    }
  }
}

TEST_F(GlRendererTest, EveryQualityLevelDrawsThreeHundredBoxesInAFewCalls) {
  // Twenty boxes to a row and fifteen rows: x runs from -20 to 18 and z from 2 to 30, through the
  // remainder and the whole-number quotient of i by 20.
  std::vector<DrawItem> items{{plane_, {}, placed({0, 0, 20}, {80, 1, 80}), Color::rgb(0x556655)}};
  for (int i = 0; i < 300; ++i)
    items.push_back({box_, {}, placed({float(i % 20) * 2 - 20, 0.5f, float(i / 20) * 2 + 2}, Vec3(1.0f)), Color::rgb(0xc0a040)});
  SceneFrame frame = baseFrame();
  frame.items = items;
  frame.post.enabled = true;
  for (int level = 0; level < kQualityLevelCount; ++level) {
    frame.quality = qualitySettings(level);
    const RgbaPixels px = render(&frame);
    // 301 items in at most four calls works only if items with the same mesh are drawn together:
    // two meshes, each in two passes.
    EXPECT_LE(renderer_->lastDrawCalls(), 4) << "level " << level;  // shadow + main, per mesh
    EXPECT_GT(diff(px.at(px.width / 2, px.height * 2 / 3), kSky), 30);
    // Errors in GL are recorded silently, so the check is made after each level to tie a failure
    // to the level that caused it.
    EXPECT_NO_THROW(gl::checkError("quality level"));
  }
}

TEST_F(GlRendererTest, SpritesShapesAndFillsDraw) {
  // A 2×1 texture: red left, green right.
  const std::vector<uint8_t> rg{255, 0, 0, 255, 0, 255, 0, 255};
  // Nearest filtering takes one texel per pixel, so the two halves stay pure red and pure green.
  const TextureId tex = renderer_->createTexture(2, 1, rg, {TextureFilter::Nearest});
  DrawList2D ui;
  ui.image({0, 0, 100, 100}, tex);
  // With a radius of 40 the top left corner is an arc round (160, 40). The point (122, 2) tested
  // below is about 54 away from it, so it lies outside the shape.
  ui.roundedRect({120, 0, 100, 100}, 40, {1, 1, 1, 1});
  ui.radialFill({300, 50}, 50, {1, 1, 1, 1}, {FillMethod::Radial360, 0.5f, 2, true});  // right half
  // A fill of 0.3 covers 30 of the 100 pixels, from x = 360 to 390: the sample at 370 is blue and
  // the one at 420 stays black.
  ui.filledImage({360, 0, 100, 100}, {}, {0, 0, 1, 1}, {FillMethod::Horizontal, 0.3f, 0});
  const RgbaPixels px = render(nullptr, &ui, "render-2d.png");
  EXPECT_LT(diff(px.at(20, 50), {1, 0, 0, 1}), 10);
  EXPECT_LT(diff(px.at(80, 50), {0, 1, 0, 1}), 10);
  EXPECT_LT(diff(px.at(170, 50), {1, 1, 1, 1}), 10);
  EXPECT_LT(diff(px.at(122, 2), {0, 0, 0, 1}), 10);  // the corner is rounded off
  EXPECT_LT(diff(px.at(330, 50), {1, 1, 1, 1}), 10);
  EXPECT_LT(diff(px.at(270, 50), {0, 0, 0, 1}), 10);
  EXPECT_LT(diff(px.at(370, 50), {0, 0, 1, 1}), 10);
  EXPECT_LT(diff(px.at(420, 50), {0, 0, 0, 1}), 10);

  const std::vector<uint8_t> blue{0, 0, 255, 255};
  // The new image has another size, so the texture is resized as well, while its id stays valid
  // for the drawing below.
  renderer_->updateTexture(tex, 1, 1, blue);
  EXPECT_EQ(renderer_->textureSize(tex), (PixelSize{1, 1}));
  DrawList2D again;
  again.image({0, 0, 100, 100}, tex);
  EXPECT_LT(diff(render(nullptr, &again).at(20, 50), {0, 0, 1, 1}), 10);
  // The renderer is shared by the suite, so the texture is given back here.
  renderer_->destroyTexture(tex);
}

// A picture whose pixels never come to memory (the browser's video element) is filled into the
// texture the renderer binds for it: once a version, at the size the fill gives it.
TEST_F(GlRendererTest, AFilledPictureGoesIntoItsOwnTextureOnceAVersion) {
  ResourceCache cache(*renderer_);
  // An ordinary texture with its pixels in memory. It is drawn beside the video each time, to show
  // whether a fill landed in the wrong texture.
  const auto other = std::make_shared<Texture>(Texture{1, 1, {255, 0, 0, 255}, "red", 1});
  const TextureId red = cache.textureFor(other);
  int fills = 0;
  std::vector<uint8_t> pixels{0, 0, 255, 255, 0, 0, 255, 255};  // 2x1 blue
  auto video = std::make_shared<Texture>();
  video->width = 2;
  video->height = 1;
  video->fill = [&] {
    ++fills;
    // Writes to whichever texture is bound at that moment. The cache therefore has to bind the
    // video's own texture before it calls fill, or another one would be overwritten.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  };
  // Asks the cache for the video's texture on each draw, since that is the call that may run fill,
  // and checks that the red texture is unharmed.
  auto drawn = [&] {
    DrawList2D ui;
    ui.image({0, 0, 100, 100}, cache.textureFor(video));
    ui.image({200, 0, 100, 100}, red);
    const RgbaPixels px = render(nullptr, &ui);
    EXPECT_LT(diff(px.at(250, 50), {1, 0, 0, 1}), 10) << "the other texture was filled";
    return px;
  };
  EXPECT_LT(diff(drawn().at(50, 50), {0, 0, 1, 1}), 10);
  const TextureId id = cache.textureFor(video);
  // No size was passed to the renderer directly: it must match the 2 x 1 image that fill made.
  EXPECT_EQ(renderer_->textureSize(id), (PixelSize{2, 1}));
  drawn();
  EXPECT_EQ(fills, 1) << "filled again at the same version";

  pixels = {0, 255, 0, 255, 0, 255, 0, 255};
  // The lambda sees the new pixels by reference, but they reach the texture only once the version
  // changes.
  ++video->version;
  EXPECT_LT(diff(drawn().at(50, 50), {0, 1, 0, 1}), 10);
  EXPECT_EQ(fills, 2);
  // A new version reuses the same texture, so ids held from earlier stay good.
  EXPECT_EQ(cache.textureFor(video), id);
  EXPECT_NO_THROW(gl::checkError("filled texture"));
}

TEST_F(GlRendererTest, F11TogglesFullscreenAndResizingChangesTheFrame) {
  // The event is built by hand and given straight to the window, so the test needs no keyboard and
  // no event queue.
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  EXPECT_TRUE(window_->handleEvent(f11));
  EXPECT_TRUE(window_->fullscreen());
  EXPECT_TRUE(window_->handleEvent(f11));
  EXPECT_FALSE(window_->fullscreen());
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  other.key.keysym.sym = SDLK_a;
  // False tells the caller that the window did not use the key and that it is free for others.
  EXPECT_FALSE(window_->handleEvent(other));

  // Smaller than the suite's window, as the offscreen surface does not grow with a resize.
  window_->resize(320, 200);
  EXPECT_EQ(renderer_->drawableSize(), (PixelSize{320, 200}));
  DrawList2D ui;
  // Fills the bottom right corner of the new size exactly. If the old size were still used for the
  // projection or the viewport, the pixel at (310, 190) would not be red.
  ui.rect({300, 180, 20, 20}, {1, 0, 0, 1});
  const RgbaPixels px = render(nullptr, &ui);
  EXPECT_EQ(px.width, 320);
  EXPECT_EQ(px.height, 200);
  EXPECT_LT(diff(px.at(310, 190), {1, 0, 0, 1}), 10);
  // Puts the shared window back for the tests that follow.
  window_->resize(kSize.width, kSize.height);
  EXPECT_EQ(renderer_->drawableSize(), kSize);
}

// A portrait window shows the scene as a landscape 4:3 window of its width would, in the
// centred band the interface takes, black above and below: at every quality level, with the
// effects, and at a render scale below 1 (whose image follows the band, not the window). Each
// shape has a window of its own: the offscreen driver's surface does not grow with a resize.
TEST(PortraitWindow, ShowsTheLandscapeViewBetweenBlackBars) {
  constexpr PixelSize kLandscape{360, 270}, kPortrait{360, 640};
  // At a width of 360, a 4:3 band is 270 high. The remaining 370 rows are split evenly, which puts
  // the band at 185.
  const Viewport band = viewport(kPortrait);
  ASSERT_EQ(band, (Viewport{0, 185, 360, 270}));
  // The band's y counts from the bottom, while rows of pixels count from the top. Here both give
  // 185, because the band is centred.
  const int top = kPortrait.height - band.y - band.height;
  struct Look {
    bool post;
    int level;
    float scale;
  };
  // Each combination of effects, quality level and render scale. Both windows go through this list
  // in the same order, so the pictures can be compared by index.
  std::vector<Look> looks;
  for (bool post : {false, true})
    for (int level = 0; level < kQualityLevelCount; ++level)
      for (float scale : {1.0f, 0.5f}) looks.push_back({post, level, scale});
  const auto draw = [&](PixelSize size) {
    const GlApi api = test::testsOnEs() ? GlApi::Es : kBuildGlApi;
    // Lives for one call of draw. The renderer is declared after the window, so it is destroyed
    // first, while its window still exists.
    GlWindow window(WindowOptions{"portrait test", size.width, size.height, false, false, false, api});
    GlRenderer renderer(window);
    const MeshId box = renderer.createMesh(makeBox()), plane = renderer.createMesh(makePlane());
    std::vector<DrawItem> items{{plane, {}, placed({0, 0, 10}, {60, 1, 60}), Color::rgb(0x6a7a5a)}};
    for (int i = 0; i < 5; ++i)
      items.push_back({box, {}, placed({float(i - 2) * 2.5f, 0.75f, 6.0f + float(i)}, Vec3(1.5f)), Color::rgb(0xd04030)});
    std::vector<RgbaPixels> shots;
    for (const Look& look : looks) {
      SceneFrame f = baseFrame();
      f.items = items;
      f.sky.enabled = true;
      f.sky.cloudCover = 0.0f;
      f.post.enabled = look.post;
      f.quality = qualitySettings(look.level);
      f.renderScale = look.scale;
      renderer.beginFrame();
      renderer.drawScene(f);
      // Read before present, while the back buffer still holds the frame.
      shots.push_back(renderer.readPixels());
      renderer.present();
    }
    return shots;
  };
  const std::vector<RgbaPixels> landscape = draw(kLandscape), portrait = draw(kPortrait);
  for (size_t i = 0; i < looks.size(); ++i) {
    const std::string name = std::string(qualityLevelName(looks[i].level)) + (looks[i].post ? ", post" : "") +
                             ", scale " + std::to_string(looks[i].scale);
    const RgbaPixels& px = portrait[i];
    ASSERT_EQ(px.height, kPortrait.height);
    int lit = 0;
    for (int y = 0; y < kPortrait.height; ++y)
      if (y < top || y >= top + band.height)
        for (int x = 0; x < px.width; ++x) lit += diff(px.at(x, y), {0, 0, 0, 1}) != 0;
    EXPECT_EQ(lit, 0) << name << ": pixels of the bars not black";
    long total = 0;
    for (int y = 0; y < band.height; ++y)
      for (int x = 0; x < band.width; ++x)
        for (int c = 0; c < 3; ++c) total += std::abs(px.at(x, top + y)[c] - landscape[i].at(x, y)[c]);
    EXPECT_LT(double(total) / (band.width * band.height), 2.0) << name << ": not the landscape view";
  }
}

TEST(VideoDriver, OffscreenWhenThereIsNoDisplay) {
  // An optional value keeps a variable that was not set apart from one set to an empty string, so
  // each can be put back as it was.
  struct Saved {
    std::string name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* n : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(n);
    // The value is copied into a string before unsetenv, which may invalidate the pointer getenv
    // returned.
    saved.push_back({n, v ? std::optional<std::string>(v) : std::nullopt});
    unsetenv(n);
  }
  EXPECT_EQ(chooseVideoDriver(), "offscreen");
  setenv("DISPLAY", ":99", 1);
  EXPECT_EQ(chooseVideoDriver(), "");  // SDL picks x11
  setenv("SDL_VIDEODRIVER", "wayland", 1);
  EXPECT_EQ(chooseVideoDriver(), "wayland");  // a choice made outside is kept
  // The environment belongs to the whole process, so later tests would see these changes. The
  // checks above are EXPECT, which lets a failing test still get here.
  for (const Saved& s : saved) {
    if (s.value) setenv(s.name.c_str(), s.value->c_str(), 1);
    else unsetenv(s.name.c_str());
  }
}

// The same sources must build for phones (GLSL ES 3.00); Mesa's desktop context accepts ES
// shaders, so this is checked on both contexts. The header follows the context.
TEST_F(GlRendererTest, ShadersStayWithinGlslEs300) {
  // Builds each program plain and with its other variant, under the ES header whatever the
  // context, so a desktop run also finds code that ES does not accept.
  for (const auto& p : gl::shaders::kAllPrograms)
    for (const char* variant : {"", p.otherVariant})
      EXPECT_NO_THROW(gl::Program(p.name, p.vertex, p.fragment, variant, gl::kGlslEsHeader)) << p.name << variant;
  const bool es = window_->api() == GlApi::Es;
  EXPECT_STREQ(gl::glslHeader(), es ? gl::kGlslEsHeader : gl::kGlslHeader);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(window_->contextName().rfind(es ? "OpenGL ES 3.0" : "OpenGL ", 0), 0u) << window_->contextName();
  // ES rules really apply: no implicit int-to-float conversion there.
  const char* vs = "void main() { gl_Position = vec4(0.0); }";
  // The literal 1 is an int. Desktop GLSL converts it to float by itself, ES 3.00 does not, so
  // this shader tells whether the ES rules are in force.
  const char* fs = "out vec4 c; void main() { float f = 1; c = vec4(f); }";
  if (!es) {
    EXPECT_NO_THROW(gl::Program("desktop", vs, fs));
  }
  EXPECT_THROW(gl::Program("es", vs, fs, {}, gl::kGlslEsHeader), std::runtime_error);
}

// Each program gives the compiler's memory back once linked; what is compiled after that still
// compiles, reports its errors and draws.
TEST_F(GlRendererTest, ShadersCompileAndDrawAfterTheCompilerIsReleased) {
  // Makes one triangle from the vertex number alone, with corners (-1, -1), (3, -1) and (-1, 3).
  // It covers the whole picture, so no vertex buffer is needed.
  const char* vs =
      "void main() { vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);"
      " gl_Position = vec4(p, 0.0, 1.0); }";
  const char* fs = "uniform vec3 uColor; out vec4 c; void main() { c = vec4(uColor, 1.0); }";
  // Not drawn with: it is linked first so that the two programs after it are compiled once the
  // compiler's memory has been given back.
  gl::Program first("first", vs, fs);
  EXPECT_THROW(gl::Program("broken", vs, "out vec4 c; void main() { c = undefinedThing; }"), std::runtime_error);
  gl::Program fill("fill", vs, fs);
  renderer_->beginFrame();
  renderer_->drawOverlay({});  // the window cleared and bound, as the first pass into it leaves it
  GLuint vao = 0;
  // A core profile context draws nothing without a vertex array bound, even when the shader reads
  // no attributes.
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  // Earlier passes may have left these on, and depth, blending or culling could hide or change the
  // triangle.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  fill.use();
  glUniform3f(fill.uniform("uColor"), 0.0f, 1.0f, 0.0f);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDeleteVertexArrays(1, &vao);
  // The draw above went around the renderer, so readPixels returns whatever is in the window at
  // this point.
  const RgbaPixels px = renderer_->readPixels();
  renderer_->present();
  EXPECT_LT(diff(px.at(px.width / 2, px.height / 2), {0, 1, 0, 1}), 6);
}

// The whole path: scene components to a picture, with the interface drawn through a hook.
TEST_F(GlRendererTest, RenderSystemDrawsTheSceneAndTheInterface) {
  Engine engine;
  // The system owns a second renderer on the suite's window, separate from renderer_, and both use
  // the same GL context.
  engine.addSystem(std::make_unique<RenderSystem>(std::make_unique<GlRenderer>(*window_)));
  // Only registers the scene. The function that builds it runs when loadSceneNow asks for it by
  // name.
  engine.registerScene("Demo", [](Scene& s) {
    Object& cam = s.createObject("Main Camera");
    cam.transform().setPosition({0, 5, -9});
    cam.transform().setEulerAngles({25, 0, 0});
    cam.addComponent<Camera>().backgroundColor = kSky;
    cam.addComponent<PostProcess>();
    Object& sun = s.createObject("Directional Light");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.addComponent<Light>();
    Object& ground = s.createObject("Ground");
    ground.transform().setLocalScale({40, 1, 40});
    ground.addComponent<MeshRenderer>().primitive = PrimitiveMesh::Plane;
    ground.getComponent<MeshRenderer>()->color = Color::rgb(0x707a68);
    const PrimitiveMesh shapes[] = {PrimitiveMesh::Box, PrimitiveMesh::Wedge, PrimitiveMesh::Cylinder, PrimitiveMesh::Sphere};
    for (int i = 0; i < 4; ++i) {
      Object& o = s.createObject("Shape");
      // The four shapes stand side by side at x = -3.75, -1.25, 1.25 and 3.75, centred in front of
      // the camera.
      o.transform().setPosition({float(i) * 2.5f - 3.75f, 0.75f, 2.0f});
      o.transform().setLocalScale(Vec3(1.5f));
      auto& r = o.addComponent<MeshRenderer>();
      r.primitive = shapes[i];
      r.color = Color::rgb(0xe0a030);
    }
    Object& fx = s.createObject("Sparks");
    fx.transform().setPosition({0, 2.5f, 2});
    auto& p = fx.addComponent<ParticleSystem>();
    p.settings.burst = 60;
    p.settings.spreadDegrees = 180;
  });
  engine.loadSceneNow("Demo");
  OverlayHooks::add([](DrawList2D& list, Fonts& fonts, Renderer&, PixelSize screen) {
    list.roundedRect({10, 10, 150, 36}, 18, Color::rgb(0x1b2638));
    TextStyle t;
    t.size = 20;
    t.color = {1, 1, 1, 1};
    t.align = TextAlign::Centre;
    t.valign = TextVAlign::Middle;
    fonts.draw(list, t, {10, 10, 150, 36}, "Coins 300");
    // Placed from the right edge of the screen size handed to the hook, so it follows the window's
    // width.
    list.radialFill({float(screen.width) - 30, 30}, 20, Color::rgb(0x36c46b), {FillMethod::Radial360, 0.7f, 2, true});
  });
  // Six steps make a tenth of a second, enough for the burst to have particles in the air when the
  // picture is taken.
  for (int i = 0; i < 6; ++i) engine.step(1.0f / 60);
  const auto file = shotPath("render-system.png");
  RenderSystem::of(engine)->saveScreenshot(engine, file);
  const auto& stats = RenderSystem::of(engine)->lastFrame();
  EXPECT_TRUE(stats.camera);
  // The ground and the four shapes. Particles are counted on their own.
  EXPECT_EQ(stats.items, 5u);
  EXPECT_GT(stats.particles, 0u);
  EXPECT_GT(stats.overlayVertices, 0u);

  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  int orange = 0;
  float textMax = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = px + (size_t(y) * size_t(w) + size_t(x)) * 4;
      // The shapes are 224, 160, 48 before lighting. The wide limits allow for shaded faces, and
      // the gap between red and blue keeps out the almost grey ground.
      orange += p[0] > 120 && p[1] > 60 && p[2] < 80 && p[0] > p[2] + 60;
      // Looks inside the rounded label, away from its edges, where white pixels can come from its
      // text.
      if (x > 30 && x < 140 && y > 14 && y < 42) textMax = std::max(textMax, luminance(p));
    }
  stbi_image_free(px);
  EXPECT_GT(orange, 500);
  EXPECT_GT(textMax, 200.0f);
}

}  // namespace
}  // namespace sp
