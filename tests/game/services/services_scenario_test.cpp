// The services through the real binary: a fresh install signs in at start, the autopilot
// completes level 1, the results screen posts the run's coins, the main menu's leaderboard
// button lists them, and the analytics of the session end with the quit event in the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace sp::test {
namespace {

using nlohmann::json;

const char* kScript = R"({"set": {"Privacy": 1}}
{"until": {"scene": "Main Menu"}, "timeout": 10}
{"print": "games"}
{"wait": 1}
{"call": "MainMenuScript.Play"}
{"until": {"active": "Canvas/Loading/Continue"}, "timeout": 10}
{"call": "LoadingManager.SwitchScene"}
{"until": {"scene": "Level Selection"}, "timeout": 10}
{"wait": 1}
{"call": "LevelSelection.PlayGame"}
{"until": {"active": "Canvas/Loading/Continue"}, "timeout": 10}
{"call": "LoadingManager.SwitchScene"}
{"until": {"scene": "Game Play"}, "timeout": 10}
{"until": {"scene": "Game Over"}, "timeout": 300}
{"wait": 1}
{"expect": {"log": "Update Score Success 300"}}
{"click": "GameOver.HomeBtnFun"}
{"until": {"active": "Canvas/Loading/Continue"}, "timeout": 10}
{"call": "LoadingManager.SwitchScene"}
{"until": {"scene": "Main Menu"}, "timeout": 10}
{"wait": 1}
{"print": "games"}
{"tap": "Canvas/Menu/Games/Leaderboards"}
{"frames": 1}
{"print": "games"}
{"print": "analytics"}
)";

// The printed objects of one kind, in order.
std::vector<json> printed(const GameRun& run, const std::string& kind) {
  std::vector<json> out;
  for (const std::string& l : run.lines()) {
    const json j = json::parse(l, nullptr, false);
    if (j.is_object() && j.contains(kind)) out.push_back(j[kind]);
  }
  return out;
}

std::vector<json> analyticsFile(const TempDir& data) {
  std::ifstream file(data.path() / "analytics.jsonl");
  std::vector<json> lines;
  for (std::string l; std::getline(file, l);) lines.push_back(json::parse(l));
  return lines;
}

bool has(const std::vector<std::string>& names, const std::string& prefix) {
  for (const std::string& n : names)
    if (n.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ServicesScenario, SignInRunScoreLeaderboardAndTheSessionsAnalytics) {
  TempDir data;
  const GameRun run = runGame(kScript, data.path(), {"--autopilot"});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::vector<json> games = printed(run, "games");
  ASSERT_EQ(games.size(), 3u);
  EXPECT_TRUE(games[0]["signedIn"].get<bool>()) << "signed in at start";
  bool posted = false;
  for (const json& e : games[1]["record"]) posted |= e.value("event", "") == "ReportScore 300 leaderboard_level_01 succeeded";
  EXPECT_TRUE(posted) << games[1].dump();
  json shown;
  for (const json& e : games[2]["record"])
    if (e.value("event", "") == "screen leaderboards shown") shown = e["rows"];
  ASSERT_TRUE(shown.is_array()) << games[2].dump();
  EXPECT_EQ(shown[0], (json{{"name", "Level 1"}, {"value", "300"}}));
  EXPECT_EQ(shown[1], (json{{"name", "Level 2"}, {"value", "No scores yet"}}));

  const std::vector<json> analytics = printed(run, "analytics");
  ASSERT_EQ(analytics.size(), 1u);
  const json& events = analytics[0]["events"];
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0]["event"], "gameStart");
  std::vector<std::string> names;
  for (const json& e : events)
    if (e["event"] == "custom") names.push_back(e["name"]);
  EXPECT_TRUE(has(names, "MissionStarted_MissionNumber:1_GameTime0:0:")) << json(names).dump();
  EXPECT_TRUE(has(names, "MissionComplete_Score:300Mission Status: Successfull")) << json(names).dump();
  EXPECT_TRUE(has(names, "BackToMenuFromMission_GameTime:0:")) << json(names).dump();

  // After the quit, the file holds the whole session, ending with the quit event.
  const std::vector<json> lines = analyticsFile(data);
  ASSERT_EQ(lines.size(), events.size() + 1);
  EXPECT_EQ(lines.back()["name"].get<std::string>().rfind("GameQuit_GameplayTime: 0:", 0), 0u) << lines.back().dump();
}

TEST(ServicesScenario, QuitFromTheExitDialogEndsTheSessionWithTheQuitEvent) {
  TempDir data;
  const GameRun run = runGame(R"({"set": {"Privacy": 1}}
{"until": {"scene": "Main Menu"}, "timeout": 10}
{"wait": 1}
{"key": "Escape"}
{"frames": 1}
{"tap": "Canvas/Exit/Body/Buttons/Quit"}
{"wait": 600}
)", data.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<json> lines = analyticsFile(data);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "gameStart");
  EXPECT_EQ(lines[1]["name"], "GameQuit_GameplayTime: 0:0:4") << "quit at once, not after the script's wait";
}

}  // namespace
}  // namespace sp::test
