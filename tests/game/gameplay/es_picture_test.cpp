// A level drawn on an OpenGL ES 3.0 context, as phones and browsers give it, looks as on the
// desktop context: the same frame of the same run at each quality level, within a few steps of
// 255 per channel (the two contexts round a little differently, nothing more).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/render/gl/gl_window.h"
#include "platform/render/quality.h"
#include "support/game_pictures.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

struct Difference {
  int largest = 0;       // per channel, of 255
  int farOff = 0;        // channel values that differ by more than 24
  double beyondTwo = 0;  // the share of channel values that differ by more than 2
};

Difference difference(const Texture& a, const Texture& b) {
  Difference d;
  size_t beyond = 0, channels = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c, ++channels) {
      const int step = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
      d.largest = std::max(d.largest, step);
      d.farOff += step > 24;
      beyond += step > 2;
    }
  d.beyondTwo = channels ? double(beyond) / double(channels) : 1.0;
  return d;
}

// Level 1 under the autopilot, 10 s in (the car under way, shadows, sky and the interface drawn).
Texture levelPicture(const TempDir& data, const std::string& gl) {
  const auto shot = data.path() / ("level-" + gl + ".png");
  const GameRun run =
      runGame(script({R"({"frames": 600})", R"({"screenshot": ")" + shot.string() + R"("})",
                      R"({"expect": {"log": ")" + std::string(gl == "es" ? "OpenGL ES 3.0 " : "OpenGL ") + R"("}})"}),
              data.path(), {"--memory-only", "--scene", "Game Play", "--autopilot", "--gl", gl},
              {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"MESA_GLES_VERSION_OVERRIDE", "3.0"}});
  EXPECT_EQ(run.status, 0) << gl << ": " << run.err;
  return loadPicture(shot);
}

TEST(EsPicture, ALevelOnEs30LooksAsOnDesktopGlAtEveryQualityLevel) {
  if (kBuildGlApi == GlApi::Es) GTEST_SKIP() << "an ES build has no desktop context to compare with";
  const DriverLeaksIgnored driverLeaks;
  for (int quality = 0; quality < kQualityLevelCount; ++quality) {
    SCOPED_TRACE(qualityLevelName(quality));
    TempDir data;  // the game reads its quality level from the saved setting at start
    ASSERT_EQ(runGame(R"({"set": {"Graphics": )" + std::to_string(quality) + "}}", data.path()).status, 0);
    const Texture desktop = levelPicture(data, "desktop"), es = levelPicture(data, "es");
    ASSERT_EQ(desktop.width, 1280);
    ASSERT_EQ(desktop.height, 720);
    ASSERT_EQ(es.width, desktop.width);
    ASSERT_EQ(es.height, desktop.height);
    std::set<uint32_t> colours;  // two blank pictures would match too
    for (size_t i = 0; i + 3 < es.rgba.size(); i += 4 * 97)
      colours.insert(es.rgba[i] << 16 | es.rgba[i + 1] << 8 | es.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);
    // Seen: Low within 1, Medium and High within 13 at a few edges (0.006% of channels beyond 2),
    // once 36 at one pixel on the edge of a distant building.
    const Difference d = difference(desktop, es);
    EXPECT_LE(d.farOff, 8) << "largest step " << d.largest;
    EXPECT_LT(d.beyondTwo, 0.0005);
  }
}

}  // namespace
}  // namespace sp::test
