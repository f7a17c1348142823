// The results screen's reports: a completed level posts its coins to the level's leaderboard
// and advances the level achievements; a crash reports only the failed mission; signed out,
// the games service gets nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsLoader.h"
#include "game/common/pref_keys.h"
#include "game/gameplay/MissionReport.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/play_games.h"
#include "scenes/ads_setup.h"
#include "scenes/games_ids.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

// Plays the results of a run against a simulated games service and then reads what reached that
// service and the analytics. results() must come first in each test, as it installs the service
// that reports() reads.
class MissionReportTest : public GameTest {
 protected:
  // The splash scene's services, signed in (or not), then the results of a run.
  void results(const std::string& outcome, int level, int unlocked, bool signIn = true) {
    GamesSimConfig config;
    if (!signIn) config.signIn = SignInAnswer::Fail;
    engine().addSystem(std::make_unique<PlayGames>(config, scenes::games::catalogue(), nullptr, false));
    scene([](Scene& s) { scenes::addAds(s); });
    // Gives the sign-in a few frames to be answered before the results screen opens.
    frames(3);
    PrefStore& prefs = engine().prefs();
    prefs.setString(keys::GameOver, outcome);
    prefs.setInt(keys::Level, level);
    prefs.setInt(keys::UnlockedLevel, unlocked);
    // Keeps the coins in line with the outcome, 0 for a crash and 300 otherwise, which is what the
    // HUD leaves behind after a run.
    prefs.setInt(keys::Earning, outcome == "Crash" ? 0 : 300);
    // Empties the record of everything sign-in caused, so reports() later returns just what the
    // results screen sent. It has to stay ahead of open().
    PlayGames::of(engine()).takeNew();
    open("Game Over");
    frames(1);
  }
  // Also empties the record, so a second call would return later entries alone. Events and
  // "Activate" entries are left out.
  std::vector<std::string> reports() {
    std::vector<std::string> out;
    for (const GamesRecordEntry& e : PlayGames::of(engine()).takeNew())
      if (!e.event && e.text != "Activate") out.push_back(e.text);
    return out;
  }
  std::string lastEvent() { return AnalyticsService::of(engine()).session().back().name; }
};

TEST(MissionReport, CountsTheLevelsCompletedBeforeOrAfterTheUnlock) {
  // In these cases the result equals the larger of unlocked - 1 and the level just played: (9, 2)
  // gives max(8, 2) = 8, and (0, 1) gives max(-1, 1) = 1.
  EXPECT_EQ(MissionReport::levelsCompleted(5, 5), 5) << "the newest level, before its unlock";
  EXPECT_EQ(MissionReport::levelsCompleted(6, 5), 5) << "after it";
  EXPECT_EQ(MissionReport::levelsCompleted(9, 2), 8) << "an old level replayed";
  EXPECT_EQ(MissionReport::levelsCompleted(0, 1), 1) << "level selection never opened";
  EXPECT_EQ(MissionReport::levelsCompleted(16, 15), 15);
}

TEST_F(MissionReportTest, ACompletedLevelPostsItsCoinsAndAdvancesTheLevelAchievements) {
  results("LevelComplete", 3, 3);
  EXPECT_EQ(lastEvent(), "MissionComplete_Score:300Mission Status: Successfull");
  // Three completed levels give 3/5 = 60 percent and 3/15 = 20 percent, while the first-level
  // achievement stops at 100. The order of the reports is checked too.
  EXPECT_EQ(reports(), (std::vector<std::string>{"ReportScore 300 leaderboard_level_03",
                                                 "ReportProgress achievement_first_level 100.000000",
                                                 "ReportProgress achievement_five_levels 60.000000",
                                                 "ReportProgress achievement_all_levels 20.000000",
                                                 "IncrementAchievement achievement_runs_completed 1"}));
  frames(1);
  EXPECT_TRUE(Log::contains("Update Score Success 300"));
}

TEST_F(MissionReportTest, ACrashReportsTheFailedMissionOnly) {
  results("Crash", 3, 3);
  EXPECT_EQ(lastEvent(), "MissionComplete_Score:0Mission Status: Failed");
  EXPECT_TRUE(reports().empty());
}

TEST_F(MissionReportTest, SignedOutNothingReachesTheGamesService) {
  results("LevelComplete", 1, 1, false);
  // Analytics does not depend on the sign-in and still receives the mission event.
  EXPECT_EQ(lastEvent(), "MissionComplete_Score:300Mission Status: Successfull");
  EXPECT_TRUE(reports().empty());
}

}  // namespace
}  // namespace sp::test
