/*
 * Covers rendering without a display: the null renderer's resource bookkeeping, PNG writing and
 * the quality levels. The null renderer must check sizes and track meshes and frames as a real one
 * would, yet fail clearly when asked for a picture. Failures are expected as exceptions whose text
 * tells the user what went wrong.
 */
#include "platform/render/null_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/meshes.h"
#include "platform/render/pixels.h"
#include "platform/render/quality.h"

namespace sp {
namespace {

TEST(NullRenderer, KeepsResourcesButRefusesScreenshots) {
  NullRenderer r({800, 600});
  // 48 bytes, reused below under several shapes: 4 x 3 and 2 x 6 at four bytes a pixel, 6 x 8 and
  // 12 x 4 at one.
  const std::vector<uint8_t> px(4 * 3 * 4, 255);
  const TextureId t = r.createTexture(4, 3, px, {});
  EXPECT_EQ(r.textureSize(t), (PixelSize{4, 3}));
  r.updateTexture(t, 2, 6, px);
  EXPECT_EQ(r.textureSize(t), (PixelSize{2, 6}));
  EXPECT_THROW(r.createTexture(5, 3, px, {}), std::invalid_argument);
  // One byte a pixel for a coverage texture, on making and on every update.
  TextureOptions alpha;
  alpha.format = TextureFormat::Alpha8;
  const TextureId mask = r.createTexture(6, 8, px, alpha);
  r.updateTexture(mask, 12, 4, px);
  EXPECT_EQ(r.textureSize(mask), (PixelSize{12, 4}));
  // 4 x 3 needs only 12 bytes here, so a buffer that is too long is refused as well as one that is
  // too short.
  EXPECT_THROW(r.createTexture(4, 3, px, alpha), std::invalid_argument);
  EXPECT_THROW(r.updateTexture(mask, 4, 3, px), std::invalid_argument);
  const MeshId m = r.createMesh(makeBox());
  EXPECT_TRUE(bool(m));
  r.destroyMesh(m);
  EXPECT_EQ(r.meshCount(), 0u);
  EXPECT_EQ(r.drawableSize(), (PixelSize{800, 600}));

  r.beginFrame();
  r.drawScene({});
  r.present();
  EXPECT_EQ(r.framesPresented(), 1);
  try {
    saveScreenshot(r, std::filesystem::path(::testing::TempDir()) / "null.png");
    FAIL() << "a null renderer has nothing to save";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("null renderer"), std::string::npos) << e.what();
  }
}

TEST(Pixels, APictureThatCannotBeWrittenIsAnError) {
  RgbaPixels px{2, 2, std::vector<uint8_t>(16, 200)};
  const auto good = std::filesystem::path(::testing::TempDir()) / "pixels.png";
  writePng(good, px);
  // The PNG signature alone is 8 bytes, so the file must hold more than that.
  EXPECT_GT(std::filesystem::file_size(good), 8u);
  // On Linux /dev/full opens normally and fails only when data is written out; the other path
  // already fails on opening.
  for (const char* bad : {"/dev/full", "/nonexistent/dir/shot.png"}) {
    try {
      writePng(bad, px);
      ADD_FAILURE() << "reported a write to " << bad << " as done";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

TEST(Quality, LevelsAreClampedAndGrowInCost) {
  Engine engine;
  setQualityLevel(7);
  EXPECT_EQ(currentQualityLevel(), 2);
  setQualityLevel(-3);
  EXPECT_EQ(currentQualityLevel(), 0);
  EXPECT_EQ(qualitySettings(5), qualitySettings(2));
  EXPECT_STREQ(qualityLevelName(0), "Low");
  EXPECT_STREQ(qualityLevelName(1), "Medium");
  EXPECT_STREQ(qualityLevelName(2), "High");
  // Starts at 1 because each level is compared with the one below; the downscale runs the other
  // way, smaller at higher levels.
  for (int level = 1; level < kQualityLevelCount; ++level) {
    EXPECT_GE(qualitySettings(level).shadowMapSize, qualitySettings(level - 1).shadowMapSize);
    EXPECT_LE(qualitySettings(level).bloomDownscale, qualitySettings(level - 1).bloomDownscale);
  }
}

}  // namespace
}  // namespace sp
