/*
 * Exercises the HUD in the fixture's small scene: paying the run's coins, ending a run, pausing,
 * the back key, the video offer and the death zone. Each test sets preferences, flags, keys or the
 * time scale, advances frames or seconds, then reads panels, preferences and the active scene's
 * name. A finished run leaves its outcome in the preferences and moves to "Game Over", which is an
 * empty scene here, so the values the HUD wrote stay untouched for the checks.
 */
#include "game/gameplay/DeathHit.h"
#include "hud_fixture.h"
#include "platform/ui/toast.h"

namespace sp::test {
namespace {

TEST_F(HudTest, CreationPaysThreeHundredAndStartResetsTimeAndAudio) {
  prefs().setInt(keys::Earning, 0);
  // Earning and the time scale are given other values before the scene is built, so the later
  // checks prove that the HUD itself wrote 300 and 1.0.
  engine().time().timeScale = 0.25f;
  hudScene();
  EXPECT_EQ(prefs().getInt(keys::Earning), 300);
  EXPECT_EQ(engine().time().timeScale, 1.0f);
  EXPECT_TRUE(Log::contains("Music :0"));
  EXPECT_TRUE(Log::contains("Sound :0"));
  EXPECT_EQ(engine().app().sleepTimeout, Application::kNeverSleep);
}

TEST_F(HudTest, FlagsEndTheRunAtTheNextUpdate) {
  // The third case raises both flags at once: the crash wins, and the coins drop to 0 as in a
  // plain crash.
  struct Case {
    bool crash, complete;
    const char* outcome;
    int earning;
  };
  for (const Case& c : {Case{true, false, "Crash", 0}, Case{false, true, "LevelComplete", 300},
                        Case{true, true, "Crash", 0}}) {
    // Building the scene anew pays 300 again, so the 0 after a crash is a fresh write by the HUD
    // and not left over from the case before.
    UIManager& hud = hudScene();
    hud.gameOver = c.crash;
    hud.endPosition = c.complete;
    frames(1);
    EXPECT_EQ(scene(), "Game Over");
    EXPECT_EQ(prefs().getString(keys::GameOver), c.outcome);
    EXPECT_EQ(prefs().getInt(keys::Earning), c.earning);
  }
}

TEST_F(HudTest, ARunLeftThroughRestartNeverAlsoEndsInTheResults) {
  UIManager& hud = hudScene();
  prefs().setString(keys::GameOver, "");
  hud.RestartFun();
  EXPECT_EQ(prefs().getInt(keys::GamePlayReward), 1);
  // A crash flag from a pending hurdle call lands while the loading screen waits for its tap.
  hud.gameOver = true;
  // Nobody taps during these ten frames, so the run is still in "Game Play", and the HUD has ten
  // updates in which it could wrongly react to the flag.
  frames(10);
  EXPECT_EQ(scene(), "Game Play");
  EXPECT_EQ(prefs().getString(keys::GameOver), "");
  EXPECT_EQ(prefs().getInt(keys::Earning), 300);
}

TEST_F(HudTest, BackKeyOpensExitDialogAndClosesItAtFullSpeedEvenAfterSlowMotion) {
  UIManager& hud = hudScene();
  // Starts from slow motion to show that closing the dialog sets the scale to 1.0 and does not
  // bring back the earlier 0.65.
  engine().time().timeScale = 0.65f;
  engine().input().pressKey("Escape");
  frames(1);
  // The key is let go before it is pressed again, so the second press is a new one and not the
  // first still held.
  engine().input().releaseKey("Escape");
  EXPECT_TRUE(hud.exitpanel->activeSelf());
  EXPECT_TRUE(hud.isExitOpen());
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.001f);
  engine().input().pressKey("Escape");
  frames(1);
  EXPECT_FALSE(hud.exitpanel->activeSelf());
  EXPECT_FALSE(hud.isExitOpen());
  EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(HudTest, BackKeyWhilePausedResumes) {
  UIManager& hud = hudScene();
  hud.pauseFunction();
  EXPECT_TRUE(hud.pauseMenu->activeSelf());
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.001f);
  engine().input().pressKey("Escape");
  // The same key that opens the exit dialog in a running game closes the pause menu here, and must
  // not open the dialog as well.
  frames(1);
  EXPECT_FALSE(hud.isPause);
  EXPECT_FALSE(hud.pauseMenu->activeSelf());
  EXPECT_FALSE(hud.exitpanel->activeSelf());
  EXPECT_EQ(engine().time().timeScale, 1.0f);
}

TEST_F(HudTest, CoinTotalFollowsTheStoreEveryFrame) {
  UIManager& hud = hudScene();
  // Written after the scene has already run a frame, so the new text can only come from a later
  // update and not from start-up.
  prefs().setInt(keys::TotalEarning, 1250);
  frames(1);
  EXPECT_EQ(hud.Earningtext->text, "1250");
}

TEST_F(HudTest, WatchVideoOfflineShowsToastAndChangesNoKey) {
  UIManager& hud = hudScene([](Scene& s) { s.createObject("Offer").setActive(false); });
  // The fixture leaves this panel unset, so the test adds its own object and links it before
  // calling any offer method.
  hud.WatchvideoPanel = engine().activeScene()->find("Offer");
  hud.WatchVideoPanel();
  EXPECT_TRUE(hud.WatchvideoPanel->activeSelf());
  prefs().setInt(keys::GamePlayReward, 1);
  engine().app().reachability = Reachability::NotReachable;
  hud.RewardedVideo();
  // Asserted because the next line reads the first toast, which would not exist in an empty list.
  ASSERT_EQ(Toast::all().size(), 1u);
  EXPECT_EQ(Toast::all()[0].text, "No Internet");
  EXPECT_FALSE(hud.WatchvideoPanel->activeSelf());
  EXPECT_EQ(prefs().getInt(keys::GamePlayReward), 1);
  // Same call, now online: the reward key goes from 1 to 0, which shows that the connection alone
  // made the difference.
  engine().app().reachability = Reachability::ViaLocalArea;
  hud.RewardedVideo();
  EXPECT_EQ(prefs().getInt(keys::GamePlayReward), 0);
}

TEST_F(HudTest, DeathZoneShowsFailedPanelThreeSecondsLaterAndNeverLoadsResults) {
  DeathHit* zone = nullptr;
  Object* player = nullptr;
  // The scene is built inside this call, so zone and player are filled in by the time it returns.
  UIManager& hud = hudScene([&](Scene& s) {
    zone = &s.createObject("Death").addComponent<DeathHit>();
    player = &s.createObject("Car");
    player->setTag("Player");
  });
  Object other(nullptr, "Rock");
  zone->onTriggerEnter(other);  // untagged: ignored
  zone->onTriggerEnter(*player);
  seconds(1.0);
  zone->onTriggerEnter(*player);  // twice within 3 s: the same panel, twice
  // The first touch is at 0 s and the second at 1.0 s. At 2.9 s the panel is still in its resting
  // place, and at 3.1 s it has arrived, so the second touch did not push the first one's delay
  // back.
  seconds(1.9);
  EXPECT_EQ(hud.gameFailed->anchoredPosition.y, 1400.0f);
  seconds(0.2);
  EXPECT_TRUE(hud.gameFailed->object().activeSelf());
  EXPECT_EQ(hud.gameFailed->anchoredPosition, Vec2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(engine().time().timeScale, 0.001f);
  seconds(10);
  EXPECT_EQ(scene(), "Game Play");
  EXPECT_EQ(prefs().getString(keys::GameOver), "");
}

}  // namespace
}  // namespace sp::test
