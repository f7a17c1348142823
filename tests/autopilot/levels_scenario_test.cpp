// The autopilot on the real game, headless, through the real menus: from a fresh install it
// completes all fifteen levels in turn, each paying 300 coins and unlocking the next; a drive
// into a moving hurdle ends as a crash that pays nothing; a fall off the course shows the
// failed panel and never reaches the results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace sp::test {
namespace {

struct Script {
  std::vector<std::string> lines;
  std::vector<int> levelStarts;  // the line each level's part starts at (1-based)

  void add(std::string line) { lines.push_back(std::move(line)); }
  // Through a loading screen (on the menus' canvas, or the run's HUD): it says it is ready,
  // then the player taps on.
  void continueLoad(const std::string& canvas = "Canvas") {
    add(R"({"until": {"active": ")" + canvas + R"(/Loading/Continue"}, "timeout": 10})");
    add(R"({"call": "LoadingManager.SwitchScene"})");
  }
  std::string text() const {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
  // The level whose part of the script a failure message ("line 42: ...") points into.
  int levelAt(const std::string& err) const {
    const size_t at = err.find("line ");
    if (at == std::string::npos) return 0;
    const int line = std::atoi(err.c_str() + at + 5);
    int level = 0;
    for (size_t i = 0; i < levelStarts.size(); ++i)
      if (line >= levelStarts[i]) level = static_cast<int>(i) + 1;
    return level;
  }
};

// From the splash to the level selection, as a player goes.
Script toLevelSelection() {
  Script s;
  s.add(R"({"set": {"Privacy": 1}})");
  s.add(R"({"until": {"scene": "Main Menu"}, "timeout": 10})");
  s.add(R"({"wait": 1})");
  s.add(R"({"call": "MainMenuScript.Play"})");
  s.continueLoad();
  s.add(R"({"until": {"scene": "Level Selection"}, "timeout": 10})");
  return s;
}

TEST(LevelsScenario, AutopilotCompletesAllFifteenLevelsFromAFreshInstall) {
  Script s = toLevelSelection();
  for (int level = 1; level <= 15; ++level) {
    s.levelStarts.push_back(static_cast<int>(s.lines.size()) + 1);
    // The level selection offers the newest unlocked level.
    s.add(R"({"wait": 1})");
    s.add(R"({"expect": {"pref": "Level", "is": )" + std::to_string(level) + "}}");
    s.add(R"({"call": "LevelSelection.PlayGame"})");
    s.continueLoad();
    s.add(R"({"until": {"scene": "Game Play"}, "timeout": 10})");
    s.add(R"({"until": {"scene": "Game Over"}, "timeout": 300})");
    s.add(R"({"wait": 1})");
    s.add(R"({"expect": {"pref": "GameOver", "is": "LevelComplete"}})");
    s.add(R"({"expect": {"pref": "Earning", "is": 300}})");
    s.add(R"({"expect": {"pref": "TotalEarning", "is": )" + std::to_string(300 * level) + "}}");
    s.add(R"({"expect": {"pref": "UnlockedLevel", "is": )" + std::to_string(level + 1) + "}}");
    if (level == 15) break;
    s.add(R"({"call": "GameOver.NextBtnFun"})");
    s.continueLoad();
    s.add(R"({"until": {"scene": "Level Selection"}, "timeout": 10})");
  }
  TempDir data;
  const GameRun run = runGame(s.text(), data.path(), {"--autopilot"});
  EXPECT_EQ(run.status, 0) << "level " << s.levelAt(run.err) << ": " << run.err;
}

// Stored progress at a level, as a first launch that leaves at once.
void startAt(int level, const TempDir& data) {
  Script s;
  s.add(R"({"set": {"Level": )" + std::to_string(level) + R"(, "UnlockedLevel": )" + std::to_string(level) + "}}");
  s.add(R"({"frames": 1})");
  ASSERT_EQ(runGame(s.text(), data.path(), {"--scene", "Main Menu"}).status, 0);
}

// The player picks the car and floors it.
void fullThrottle(Script& s) {
  s.add(R"({"wait": 1})");
  s.add(R"({"call": "VehicleShowroom.SelectVehicle"})");
  s.add(R"({"wait": 1.2})");
  s.add(R"({"keydown": "Up"})");
}

// Level 10 at full throttle: into the first of its sliding blocks.
TEST(LevelsScenario, FullThrottleIntoAMovingHurdleCrashesAndPaysNothing) {
  TempDir data;
  startAt(10, data);
  Script s;
  fullThrottle(s);
  s.add(R"({"until": {"scene": "Game Over"}, "timeout": 30})");
  s.add(R"({"keyup": "Up"})");
  s.add(R"({"wait": 1})");
  s.add(R"({"expect": {"pref": "GameOver", "is": "Crash"}})");
  s.add(R"({"expect": {"pref": "Earning", "is": 0}})");
  s.add(R"({"expect": {"pref": "TotalEarning", "is": 0}})");
  s.add(R"({"expect": {"pref": "UnlockedLevel", "is": 10}})");
  s.add(R"({"expect": {"active": "Canvas/Crash"}})");
  const GameRun run = runGame(s.text(), data.path(), {"--scene", "Game Play"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Level 12 straight on at full throttle: over the first bare turn pad's far edge and down.
TEST(LevelsScenario, AFallOffTheCourseShowsTheFailedPanelAndNoResults) {
  TempDir data;
  startAt(12, data);
  Script s;
  fullThrottle(s);
  // The death zone brings up the failed panel, which all but freezes the game.
  s.add(R"({"until": {"timescale": 0.001}, "timeout": 30})");
  s.add(R"({"keyup": "Up"})");
  // Long after the fall, still the run's scene: only the panel's buttons leave it.
  s.add(R"({"wait": 5})");
  s.add(R"({"expect": {"scene": "Game Play"}})");
  s.add(R"({"expect": {"pref": "GameOver", "is": ""}})");
  s.add(R"({"expect": {"pref": "TotalEarning", "is": 0}})");
  // The panel's Restart plays the level again.
  s.add(R"({"tap": "HUD/Failed/Body/Restart"})");
  s.continueLoad("HUD");
  s.add(R"({"until": {"scene": "Game Play"}, "timeout": 10})");
  s.add(R"({"expect": {"pref": "GamePlayReward", "is": 1}})");
  s.add(R"({"expect": {"timescale": 1.0}})");
  const GameRun run = runGame(s.text(), data.path(), {"--scene", "Game Play"});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace sp::test
