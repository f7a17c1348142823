#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>

#include "support/game_pictures.h"
#include "support/run_game.h"
#include "support/xvfb.h"

namespace sp::test {
namespace {

TEST(SplashScenario, FreshInstallReachesMainMenuAfterThreePointFiveSeconds) {
  TempDir data;
  // The card shows from the first frame to the last.
  const GameRun run = runGame(R"({"expect": {"scene": "Splash"}}
{"expect": {"text": "Splash Card/Name", "is": "SKYPARK"}}
{"frames": 1}
{"expect": {"active": "Splash Card/Emblem"}}
{"wait": 3.37}
{"expect": {"active": "Splash Card/Backdrop"}}
{"expect": {"scene": "Splash"}}
{"wait": 0.2}
{"print": "scene"})",
                              data.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.lines().back(), R"({"scene":"Main Menu"})");
}

TEST(SplashScenario, MalformedLineStopsWithItsLineNumber) {
  TempDir data;
  const GameRun run = runGame("{\"frames\": 1}\n{\"wait\": oops}\n{\"print\": \"scene\"}", data.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace sp::test

namespace sp::test {
namespace {

// How far apart two pictures of the screen are: the mean difference of their channels, 0..255.
double difference(const Xvfb::Screen& a, const Xvfb::Screen& b) {
  double sum = 0.0;
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4 * 61, n += 3)
    for (size_t c = 0; c < 3; ++c) sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
  return n ? sum / double(n) : 0.0;
}

// A game in a real window: what the screen shows is sampled as it plays, and once the menu has
// replaced the splash's card, no later picture shows the card again.
TEST(SplashScenario, NoFrameAfterTheSplashShowsIt) {
  TempDir data, fb;
  Xvfb x("1280x720x24", fb.path().string());
  ASSERT_TRUE(x.available()) << "Xvfb did not start (tools/install-deps installs it)";
  const DriverLeaksIgnored driverLeaks;
  const pid_t game = fork();
  if (game == 0) {
    setenv("DISPLAY", x.display().c_str(), 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execGame({"--data-dir", data.path().string(), "--window", "1280x720", "--frames", "360"});
  }
  std::optional<Xvfb::Screen> splash;
  bool menuShown = false;
  int afterMenu = 0, status = 0;
  while (waitpid(game, &status, WNOHANG) == 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const Xvfb::Screen now = x.screen();
    if (now.rgba.empty()) continue;
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < now.rgba.size(); i += 4 * 97) colours.insert(now.rgba[i] << 16 | now.rgba[i + 1] << 8 | now.rgba[i + 2]);
    if (colours.size() < 20) continue;  // the window not drawn yet
    if (!splash) {
      splash = now;  // the first picture is the splash's card
      continue;
    }
    if (difference(now, *splash) > 20.0) menuShown = true;
    if (!menuShown) continue;
    ++afterMenu;
    EXPECT_GT(difference(now, *splash), 20.0) << "the splash's card is back on screen, picture " << afterMenu;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(splash) << "nothing was drawn";
  EXPECT_TRUE(menuShown);
  EXPECT_GT(afterMenu, 5) << "too few pictures after the splash";
}

}  // namespace
}  // namespace sp::test
