/*
 * Checks the results screen that follows a run: which panel it shows, what it pays and unlocks,
 * when it asks for a rating and where its buttons lead. run() writes the outcome, levels and coins
 * to the preferences and then opens "Game Over", which works from those values as it starts. Tests
 * then read the preferences back or look objects up by their path in the scene. Anything that
 * needs a particular time scale, such as the rating delay, depends on whether the scale is set
 * before or after run().
 */
#include <limits>
#include <memory>

#include "game/common/pref_keys.h"
#include "game/flow/BubbleFast.h"
#include "game/flow/LoadingManager.h"
#include "game/gameplay/GameOver.h"
#include "platform/prefs/sqlite_store.h"
#include "platform/ui/widgets.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

class ResultsTest : public GameTest {
 protected:
  // Writes all five values before opening the scene, because the screen settles payment and
  // unlocks as it opens. Unless a test gives a total, it starts at 1000, so a paid run of 300 ends
  // at 1300.
  void run(const std::string& outcome, int level, int unlocked, int earning, int total = 1000) {
    PrefStore& p = engine().prefs();
    p.setString(keys::GameOver, outcome);
    p.setInt(keys::Level, level);
    p.setInt(keys::UnlockedLevel, unlocked);
    p.setInt(keys::Earning, earning);
    p.setInt(keys::TotalEarning, total);
    open("Game Over");
  }
  Object& at(const char* path) { return *engine().activeScene()->find(path); }
  // Takes the parents into account: an object with its own flag on still counts as hidden when
  // something above it is inactive.
  bool shown(const char* path) { return at(path).activeInHierarchy(); }
  Object& next() { return *GameOver::instance->nextButton; }
  bool rateAsked() { return shown("Canvas/RateDialog"); }
  int pref(const char* key) { return engine().prefs().getInt(key); }
};

TEST_F(ResultsTest, CompletingTheNewestLevelUnlocksTheNextAndPays) {
  struct Case {
    int level, unlocked, unlockedAfter;
    bool nextOn;
  };
  // Finishing the newest level moves the unlock up by one, 3 to 4, while replaying level 2 with 5
  // unlocked leaves it at 5. After level 15 the stored value still rises to 16, but Next is
  // switched off because there is no further level.
  for (const Case& c : {Case{3, 3, 4, true}, Case{14, 14, 15, true}, Case{15, 15, 16, false}, Case{2, 5, 5, true}}) {
    run("LevelComplete", c.level, c.unlocked, 300);
    EXPECT_EQ(pref(keys::UnlockedLevel), c.unlockedAfter) << c.level;
    EXPECT_EQ(pref(keys::TotalEarning), 1300) << c.level;
    EXPECT_TRUE(shown("Canvas/LevelComplete"));
    EXPECT_FALSE(shown("Canvas/Crash"));
    EXPECT_TRUE(GameOver::instance->Stars->activeSelf());
    EXPECT_EQ(next().getComponent<Button>()->interactable, c.nextOn) << c.level;
    EXPECT_EQ(next().getComponent<BubbleFast>()->enabled(), c.nextOn) << c.level;
  }
}

TEST_F(ResultsTest, CoinsAndUnlocksSaturateABrokenUnlockIsRepairedAndBothAreSavedAtOnce) {
  TempDir dir;
  // Uses a store backed by files in the temporary directory, so that a second store opened on the
  // same path can show what has really been saved.
  engine().setPrefs(std::make_unique<SqlitePrefStore>(dir.path()));
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int level, unlocked, total;
    int unlockedAfter, totalAfter;
  };
  // An unlock of -1 is brought up to 2 after level 1. A total at the 32-bit maximum stays there,
  // and so does maximum - 100 plus 300, which would otherwise overflow. The last case holds the
  // unlock at the maximum too.
  for (const Case& c : {Case{1, -1, 100, 2, 400}, Case{1, 1, kMax, 2, kMax}, Case{kMax, kMax, kMax - 100, kMax, kMax}}) {
    run("LevelComplete", c.level, c.unlocked, 300, c.total);
    EXPECT_EQ(pref(keys::UnlockedLevel), c.unlockedAfter) << c.unlocked;
    EXPECT_EQ(pref(keys::TotalEarning), c.totalAfter) << c.total;
    // On disk before any further scene change: a kill on this screen keeps them.
    SqlitePrefStore disk(dir.path());
    EXPECT_EQ(disk.getInt(keys::UnlockedLevel), c.unlockedAfter);
    EXPECT_EQ(disk.getInt(keys::TotalEarning), c.totalAfter);
  }
}

TEST_F(ResultsTest, ACrashPaysNothingPulsesRestartAndNeverAsksForARating) {
  run("Crash", 4, 4, 0);
  EXPECT_EQ(pref(keys::TotalEarning), 1000);
  EXPECT_EQ(pref(keys::UnlockedLevel), 4);
  EXPECT_TRUE(shown("Canvas/Crash"));
  EXPECT_FALSE(shown("Canvas/LevelComplete"));
  EXPECT_TRUE(GameOver::instance->restart->getComponent<BubbleFast>()->enabled());
  // Goes past the two seconds after which a completed run may ask for a rating.
  seconds(3);
  EXPECT_FALSE(rateAsked());
}

TEST_F(ResultsTest, AnUnknownOutcomeShowsNoPanelButStillAddsTheEarning) {
  run("", 1, 1, 300);
  EXPECT_FALSE(shown("Canvas/Crash"));
  EXPECT_FALSE(shown("Canvas/LevelComplete"));
  // The coins are added whatever the outcome, 1000 + 300, whereas the unlock needs a completion
  // and stays at 1.
  EXPECT_EQ(pref(keys::TotalEarning), 1300);
  EXPECT_EQ(pref(keys::UnlockedLevel), 1);
}

TEST_F(ResultsTest, RatePromptTwoRealSecondsAfterACompletionOnItsSchedule) {
  struct Case {
    int status, level;
    bool asked;
  };
  // Status 0 asks at both levels tried, status 1 asks after levels 3 and 15 but not 4 or 14, and
  // status 2 does not ask even at level 3, where status 1 would.
  for (const Case& c : {Case{0, 1, true}, Case{0, 7, true}, Case{1, 3, true}, Case{1, 15, true}, Case{1, 4, false},
                        Case{1, 14, false}, Case{2, 3, false}}) {
    engine().prefs().setInt(keys::RateStatus, c.status);
    run("LevelComplete", c.level, 16, 300);
    // Has to follow run(), because opening the results screen puts the scale back to 1.
    engine().time().timeScale = 0.001f;  // real time, whatever the scale
    seconds(1.9);
    EXPECT_FALSE(rateAsked());
    seconds(0.2);
    EXPECT_EQ(rateAsked(), c.asked) << c.status << " level " << c.level;
  }
}

TEST_F(ResultsTest, AResultsScreenReachedFromAPauseRunsAtNormalSpeed) {
  engine().time().timeScale = 0.001f;
  run("LevelComplete", 1, 1, 300);
  EXPECT_FLOAT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(ResultsTest, TheRatingAnswersAreStored) {
  engine().prefs().setInt(keys::RateStatus, 0);
  run("LevelComplete", 2, 5, 300);
  // Waits just past the two-second delay; the dialog must be up before its Submit button can be
  // clicked.
  seconds(2.1);
  ASSERT_TRUE(rateAsked());
  at("Canvas/RateDialog/Body/Submit").getComponent<Button>()->click();
  EXPECT_EQ(pref(keys::RateStatus), 1);
  // Called after Submit has stored 1, so the return to 0 is a visible change and not the starting
  // value.
  GameOver::instance->RateLater();
  EXPECT_EQ(pref(keys::RateStatus), 0);
}

TEST_F(ResultsTest, EachWayOnShowsLoadingAndWaitsForTheTap) {
  struct Case {
    const char* button;
    const char* scene;
  };
  for (const Case& c : {Case{"Canvas/LevelComplete/Body/Next", "Level Selection"},
                        Case{"Canvas/LevelComplete/Body/Restart", "Game Play"},
                        Case{"Canvas/LevelComplete/Body/Home", "Main Menu"}}) {
    run("LevelComplete", 2, 5, 300);
    at(c.button).getComponent<Button>()->click();
    EXPECT_TRUE(GameOver::instance->loading->activeSelf());
    // Five frames without a tap must leave the results screen in place, even though the next scene
    // has been chosen.
    frames(5);
    EXPECT_EQ(engine().activeScene()->name(), "Game Over");
    // Does the tap's work directly; the two frames after it let the scene change take effect.
    LoadingManager::instance->SwitchScene();
    frames(2);
    EXPECT_EQ(engine().activeScene()->name(), c.scene);
  }
}

}  // namespace
}  // namespace sp::test
