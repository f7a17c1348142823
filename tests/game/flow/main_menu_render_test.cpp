// The main menu drawn by the real renderer offscreen and under Xvfb at 1280x720: the picture is
// not blank, the coin badge's text region shows the total, and the log names the context.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/game_pictures.h"
#include "support/run_game.h"
#include "support/test_gl.h"
#include "support/xvfb.h"

namespace sp::test {
namespace {

// Near-white pixels (the coin total is white text on a dark pill) in a rectangle given in
// reference pixels of the 1920x1080 canvas, which 1280x720 shows at two thirds.
int whitePixels(const Texture& t, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0 * 2 / 3; y < y1 * 2 / 3 && y < t.height; ++y)
    for (int x = x0 * 2 / 3; x < x1 * 2 / 3 && x < t.width; ++x) {
      const uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
      n += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
    }
  return n;
}

// Renders the main menu in a game run (offscreen, or in the given X server) and checks the
// picture is not flat and the coin badge's text region follows the total.
void checkMenuPicture(const std::vector<std::pair<std::string, std::string>>& env, const char* expectDriver) {
  TempDir data;
  const DriverLeaksIgnored driverLeaks;
  const auto one = data.path() / "one.png", many = data.path() / "many.png";
  const GameRun run = runGame(R"({"set": {"Privacy": 1, "TotalEarning": 1}})" "\n"
                              R"({"wait": 2.5})" "\n"
                              R"({"screenshot": ")" + one.string() + R"("})" "\n"
                              R"({"set": {"TotalEarning": 88888888}})" "\n"
                              R"({"frames": 2})" "\n"
                              R"({"screenshot": ")" + many.string() + R"("})" "\n"
                              R"({"expect": {"log": "video driver"}})",
                              data.path(), {"--scene", "Main Menu", "--window", "1280x720"}, env);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream log(data.path() / "skypark.log");
  std::stringstream logText;
  logText << log.rdbuf();
  const std::string context = testsOnEs() ? "video driver, OpenGL ES 3.0 " : "video driver, OpenGL ";
  EXPECT_NE(logText.str().find(std::string("\"") + expectDriver + "\" " + context), std::string::npos) << logText.str();

  const Texture a = loadPicture(one), b = loadPicture(many);
  ASSERT_EQ(a.width, 1280);
  ASSERT_EQ(a.height, 720);

  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4 * 97)
    colours.insert(a.rgba[i] << 16 | a.rgba[i + 1] << 8 | a.rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "a blank or flat picture";

  // The badge's amount sits right of its coin: x 160..390, y 44..140 in reference pixels.
  const int digitOne = whitePixels(a, 160, 44, 390, 140), digitsMany = whitePixels(b, 160, 44, 390, 140);
  EXPECT_GT(digitOne, 20);
  EXPECT_GT(digitsMany, digitOne * 3) << "the text region does not follow the total";
}

TEST(MainMenuRender, OffscreenScreenshotShowsTheMenuAndTheCoinTotal) {
  checkMenuPicture({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, "offscreen");
}

TEST(MainMenuRender, UnderXvfbScreenshotShowsTheMenuAndTheCoinTotal) {
  Xvfb x;
  ASSERT_TRUE(x.available()) << "Xvfb did not start (tools/install-deps installs it)";
  checkMenuPicture({{"DISPLAY", x.display()}}, "x11");
}

}  // namespace
}  // namespace sp::test
