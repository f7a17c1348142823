// LeaderBoard on the simulated Play Games client: the start sequence, sign-in that succeeds,
// fails or never answers, each operation signed in and signed out, the score answer's log
// line, and sign-out clearing "wasUserLogin" in a store that has been written to disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/pref_keys.h"
#include "game/services/LeaderBoard.h"
#include "platform/prefs/sqlite_store.h"
#include "platform/sdk/play_games.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

GamesCatalogue catalogue() {
  return {{{"board", "Level 1"}}, {{"standard", "First park", 0}, {"steps", "Regular", 10}}};
}

class LeaderBoardTest : public EngineTest {
 protected:
  // The client answers as config says; the component starts on the first frame.
  void start(GamesSimConfig config = {}) {
    engine().addSystem(std::make_unique<PlayGames>(config, catalogue(), nullptr, false));
    scene([this](Scene& s) { board_ = &s.createObject("LeaderBoard").addComponent<LeaderBoard>(); });
    frames(3);
  }
  PlayGames& client() { return PlayGames::of(engine()); }
  LeaderBoard& board() { return *board_; }
  std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const GamesRecordEntry& e : client().takeNew())
      if (!e.event) out.push_back(e.text);
    return out;
  }
  int logged(const std::string& text) {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.text == text;
    return n;
  }

  LeaderBoard* board_ = nullptr;
};

TEST_F(LeaderBoardTest, StartsConfiguredWithDebugLoggingAndSignsInOnALaterFrame) {
  start();
  EXPECT_EQ(calls(), (std::vector<std::string>{"DebugLogEnabled true", "InitializeInstance", "Activate", "Activate",
                                               "Authenticate", "Activate"}))
      << "the last Activate is the sign-in answer's";
  EXPECT_TRUE(board().IsLogin());
  EXPECT_EQ(logged("Login Sucess "), 1);
  EXPECT_TRUE(Log::contains("PlayGames: Authenticate succeeded")) << "the client's debug logging is on";
}

TEST_F(LeaderBoardTest, SignedInEveryOperationReachesTheClient) {
  start();
  calls();
  board().OnShowLeaderBoardUI();
  ASSERT_TRUE(client().screen().has_value());
  EXPECT_EQ(client().screen()->kind, "leaderboards");
  frames(1);
  board().OnShowAchievementsUI();
  ASSERT_TRUE(client().screen().has_value());
  EXPECT_EQ(client().screen()->kind, "achievements");
  board().OnAddScoreToLeaderBorad("board", 1500);
  board().AchivementProgress("standard", 100.0f);
  board().AchivementIncrement("steps", 3);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Activate", "ShowLeaderboardUI", "Activate", "ShowAchievementsUI",
                                               "Activate", "ReportScore 1500 board", "Activate",
                                               "ReportProgress standard 100.000000", "Activate",
                                               "IncrementAchievement steps 3"}));
  EXPECT_EQ(logged("Update Score Success 1500"), 0) << "the answer comes during a later frame";
  frames(1);
  EXPECT_EQ(logged("Update Score Success 1500"), 1);
  EXPECT_EQ(client().store().scores("board").front().score, 1500);
  EXPECT_TRUE(client().store().findAchievement("standard")->unlocked);
  EXPECT_EQ(client().store().findAchievement("steps")->steps, 3);
}

TEST_F(LeaderBoardTest, ARejectedScoreLogsTheFailLine) {
  GamesSimConfig config;
  config.scoresAccepted = false;
  start(config);
  board().OnAddScoreToLeaderBorad("board", 1500);
  frames(1);
  EXPECT_EQ(logged("Update Score Fail 1500"), 1);
  EXPECT_TRUE(client().store().scores("board").empty());
}

TEST_F(LeaderBoardTest, SignedOutTheScreensRetryTheSignInAndReportsAreDroppedSilently) {
  for (SignInAnswer answer : {SignInAnswer::Fail, SignInAnswer::Never}) {
    SCOPED_TRACE(signInAnswerName(answer));
    engine_ = std::make_unique<Engine>();
    Log::clear();
    GamesSimConfig config;
    config.signIn = answer;
    start(config);
    EXPECT_FALSE(board().IsLogin());
    EXPECT_EQ(logged("Login failed "), answer == SignInAnswer::Fail ? 1 : 0);
    EXPECT_EQ(logged("Login Sucess "), 0);
    calls();
    const size_t lines = Log::total();
    board().OnAddScoreToLeaderBorad("board", 1500);
    board().AchivementProgress("standard", 50.0f);
    board().AchivementIncrement("steps", 1);
    frames(2);
    EXPECT_TRUE(calls().empty()) << "nothing sent";
    EXPECT_EQ(Log::total(), lines) << "nothing logged";
    board().OnShowLeaderBoardUI();
    board().OnShowAchievementsUI();
    EXPECT_FALSE(client().screen().has_value());
    EXPECT_EQ(calls(), (std::vector<std::string>{"Activate", "Authenticate", "Activate", "Authenticate"}));
  }
}

TEST_F(LeaderBoardTest, ASignInRetriedFromTheScreenButtonLetsTheNextPressOpenIt) {
  GamesSimConfig config;
  config.signIn = SignInAnswer::Fail;
  start(config);
  client().config().signIn = SignInAnswer::Succeed;
  board().OnShowLeaderBoardUI();
  EXPECT_FALSE(client().screen().has_value());
  frames(2);
  EXPECT_TRUE(board().IsLogin());
  board().OnShowLeaderBoardUI();
  EXPECT_TRUE(client().screen().has_value());
}

TEST_F(LeaderBoardTest, SignOutStoresWasUserLoginZeroAndWritesTheStore) {
  TempDir dir;
  engine().setPrefs(std::make_unique<SqlitePrefStore>(dir.path()));
  engine().prefs().setInt(keys::wasUserLogin, 1);
  engine().flushPrefs();
  start();
  board().OnLogOut();
  EXPECT_FALSE(board().IsLogin());
  EXPECT_EQ(calls().back(), "SignOut");
  SqlitePrefStore fresh(dir.path());
  EXPECT_EQ(fresh.getInt(keys::wasUserLogin, -1), 0);
}

}  // namespace
}  // namespace sp::test
