// The services through the real binary: a fresh install signs in at start, the autopilot
// completes level 1, the results screen posts the run's coins, the main menu's leaderboard
// button lists them, and the analytics of the session end with the quit event in the file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/http_server.h"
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

// Every file under root, with its bytes.
std::map<std::string, std::string> contents(const std::filesystem::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    std::ifstream in(e.path(), std::ios::binary);
    out[std::filesystem::relative(e.path(), root).string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return out;
}

// A memory-only copy beside the one that owns the data directory: it plays a level, posts its
// score, records its analytics and fetches the promotions, and the directory stays as it was.
TEST(ServicesScenario, AMemoryOnlyCopyWritesNothingToTheDataDirectory) {
  TempDir data;
  ASSERT_EQ(runGame(kScript, data.path(), {"--autopilot"}).status, 0);
  const auto before = contents(data.path());
  ASSERT_TRUE(before.count("playgames.json") && before.count("analytics.jsonl"));

  LocalHttpServer server;
  std::ifstream icon(std::string(SKYPARK_TEST_FIXTURES) + "/media/picture.png", std::ios::binary);
  const std::string picture{std::istreambuf_iterator<char>(icon), {}};
  std::string list;
  server.server().Get("/more-apps.json", [&](const httplib::Request&, httplib::Response& r) { r.set_content(list, "application/json"); });
  server.server().Get("/icon.png", [&](const httplib::Request&, httplib::Response& r) { r.set_content(picture, "image/png"); });
  server.start();
  list = R"({"Version": 1, "AppsList-Android": [{"AppTitle": "Harbour Tugs", "IconUrl": ")" + server.url("/icon.png") +
         R"(", "Id": "com.example.tugs"}]})";
  const GameRun run = runGame(std::string(kScript) + R"({"wait": 1}
{"until": {"active": "Canvas/Menu/MoreAppsSlot/MoreApps/Button"}, "timeout": 600}
{"print": "promotion"})", data.path(), {"--autopilot", "--memory-only", "--promo-base", server.url("/")});
  ASSERT_EQ(run.status, 0) << run.err << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
  EXPECT_NE(run.out.find("ReportScore 300 leaderboard_level_02 succeeded"), std::string::npos) << "the next level";
  EXPECT_NE(run.out.find("\"rows\":[\"Harbour Tugs\"]"), std::string::npos) << run.out;
  auto after = contents(data.path());
  // SQLite's own log and shared index of the store, which a reader opens beside it (empty here:
  // the owner had closed and removed them).
  after.erase("prefs.db-shm");
  after.erase("prefs.db-wal");
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace sp::test
