// The main menu through the automation driver: the privacy notice across launches, the back-key
// rules, the coin text and the offline video requests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/flow/MainMenuScript.h"
#include "platform/ui/ui_system.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

constexpr const char* kNotice = "Canvas/PrivacyPolicy";
constexpr const char* kExit = "Canvas/Exit";
constexpr const char* kSettings = "Canvas/Settings";

const std::string kBack = R"({"key": "Escape"})";

// Starts right at the main menu, past the splash. The caller owns the data directory, so two calls
// with the same one act as two launches that share saved preferences, and a fresh one acts as a
// first launch.
GameRun menu(const std::string& body, const TempDir& data, std::initializer_list<std::string> extra = {}) {
  std::vector<std::string> args{"--scene", "Main Menu"};
  args.insert(args.end(), extra.begin(), extra.end());
  return runGame(body, data.path(), args);
}

TEST(MainMenuScenario, PrivacyNoticeShowsUntilAcceptedThenNeverAgain) {
  TempDir data;
  // Reading the policy opens its address but leaves the notice up; only Accept closes it and
  // stores Privacy as 1. The hand stays visible for the rest of this first launch.
  const GameRun first = menu(script({R"({"frames": 2})", active(kNotice), active("Canvas/Hand"),
                                     R"({"tap": "Canvas/PrivacyPolicy/Body/Buttons/ReadPolicy"})", active(kNotice),
                                     R"({"expect": {"url": "https://skypark-games.example/privacy-policy"}})",
                                     R"({"tap": "Canvas/PrivacyPolicy/Body/Buttons/Accept"})", R"({"frames": 1})",
                                     active(kNotice, false), active("Canvas/Hand"),
                                     R"({"expect": {"pref": "Privacy", "is": 1}})"}),
                             data);
  ASSERT_EQ(first.status, 0) << first.err;
  // The same data directory makes this the second launch: the stored Privacy value now keeps both
  // the notice and the hand away.
  const GameRun second = menu(script({R"({"frames": 2})", active(kNotice, false), active("Canvas/Hand", false)}), data);
  EXPECT_EQ(second.status, 0) << second.err;
}

TEST(MainMenuScenario, BackClosesTheNoticeWithoutAcceptingThenOpensExit) {
  TempDir data;
  // Three presses, each with one effect: the first closes the notice and must not open the exit
  // dialog as well, the second opens that dialog, the third closes it.
  const GameRun run = menu(script({R"({"frames": 2})", kBack, R"({"frames": 1})", active(kNotice, false),
                                   active(kExit, false), kBack, R"({"frames": 1})", active(kExit), kBack,
                                   R"({"frames": 1})", active(kExit, false), R"({"print": "prefs"})"}),
                           data);
  ASSERT_EQ(run.status, 0) << run.err;
  // The key must be missing from the printed preferences altogether; a stored 0 would fail here
  // too.
  EXPECT_EQ(run.out.find("Privacy"), std::string::npos) << run.out;
  // Not acknowledged: the notice is back on the next launch.
  const GameRun again = menu(script({R"({"frames": 2})", active(kNotice)}), data);
  EXPECT_EQ(again.status, 0) << again.err;
}

// The overlays are modal: the top bar's gift button sits under each of them, not on top.
TEST(MainMenuScenario, OpenOverlaysCoverTheGiftButton) {
  const char* openers[] = {R"({"tap": "Canvas/SettingsButton"})", R"({"tap": "Canvas/CoinsVideo"})",
                           R"({"call": "MainMenuScript.RateUsFunc"})", R"({"tap": "Canvas/ExitButton"})"};
  for (const char* open : openers) {
    TempDir data;
    // The tap step passes even though an overlay covers the button, so the real check is that the
    // rewards window stays closed one frame later. Privacy is set first to keep the notice from
    // being the thing that covers it.
    const GameRun run = menu(script({R"({"set": {"Privacy": 1}})", R"({"wait": 2})", open, R"({"frames": 1})",
                                     R"({"tap": "Canvas/RewardsButton"})", R"({"frames": 1})",
                                     active("Canvas/Rewards", false)}),
                             data);
    EXPECT_EQ(run.status, 0) << open << ": " << run.err;
  }
}

TEST(MainMenuScenario, BackKeyRules) {
  // Both strings hold script lines joined by newlines. The steps run first, then one frame passes,
  // then the expectations are checked.
  struct Case {
    const char* name;
    std::string steps;
    std::string expectations;
  };
  const std::string open = R"({"tap": "Canvas/SettingsButton"})";
  // The last case guards the flag behind the exit dialog: if Stay only hid the panel, the next
  // back press would be spent on closing a dialog already gone, and exit would not open again.
  const Case cases[] = {
      {"back closes the settings panel", open + "\n" + kBack, active(kSettings, false) + "\n" + active(kExit, false)},
      {"settings and exit both flagged: back does nothing", open + "\n" + R"({"call": "MainMenuScript.ExitFun"})" + "\n" + kBack,
       active(kSettings) + "\n" + active(kExit, false)},
      {"exit button then back closes it", R"({"tap": "Canvas/ExitButton"})" "\n" + kBack, active(kExit, false)},
      {"stay clears the flag: back opens exit again", R"({"tap": "Canvas/ExitButton"})" "\n" R"({"tap": "Canvas/Exit/Body/Buttons/Stay"})" "\n" + kBack,
       active(kExit)},
  };
  for (const Case& c : cases) {
    // A new directory for each case keeps preferences from carrying over. Privacy is set to 1
    // because the notice would otherwise take the first back press.
    TempDir data;
    const GameRun run = menu(script({R"({"set": {"Privacy": 1}})", R"({"frames": 2})", c.steps, R"({"frames": 1})",
                                     c.expectations}),
                             data);
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
  }
}

TEST(MainMenuScenario, QuitFromTheExitDialogEndsTheRun) {
  TempDir data;
  // The final print is a probe: it writes to the output only if the game is still running five
  // frames after Quit, so empty output means the run ended before reaching it.
  const GameRun run = menu(script({R"({"set": {"Privacy": 1}})", R"({"frames": 2})", kBack, R"({"frames": 1})",
                                   R"({"tap": "Canvas/Exit/Body/Buttons/Quit"})", R"({"frames": 5})",
                                   R"({"print": "scene"})"}),
                           data);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.empty()) << "the game kept running after quit: " << run.out;
}

TEST(MainMenuScenario, CoinTextFollowsTheTotalEveryFrame) {
  TempDir data;
  // A fresh data directory starts the total at 0. The new total is written straight to the
  // preference and must show after a single frame, with no reload of the scene.
  const GameRun run = menu(script({R"({"frames": 2})", R"({"expect": {"text": "Canvas/Coins/Amount", "is": "0"}})",
                                   R"({"set": {"TotalEarning": 12345}})", R"({"frames": 1})",
                                   R"({"expect": {"text": "Canvas/Coins/Amount", "is": "12345"}})"}),
                           data);
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(MainMenuScenario, OfflineVideoRequestsOnlyToast) {
  TempDir data;
  // The starting values are picked so that a write would show: the same actions online turn
  // DoubleDailyReward into 1 and Earn1000 into 0, so here 0 and 7 must survive. The Watch button
  // still closes its panel without a connection.
  const GameRun run = menu(script({R"({"set": {"Privacy": 1, "DoubleDailyReward": 0, "Earn1000": 7}})", R"({"frames": 2})",
                                   R"({"call": "MainMenuScript.DoubleReward"})",
                                   R"({"expect": {"toast": "No Internet"}})",
                                   R"({"expect": {"pref": "DoubleDailyReward", "is": 0}})",
                                   R"({"expect": {"pref": "Earn1000", "is": 7}})",
                                   R"({"call": "MainMenuScript.WatchVideoPanel"})", active("Canvas/WatchVideo"),
                                   R"({"tap": "Canvas/WatchVideo/Body/Buttons/Watch"})",
                                   R"({"expect": {"toast": "No Internet"}})", active("Canvas/WatchVideo", false),
                                   R"({"expect": {"pref": "Earn1000", "is": 7}})"}),
                           data, {"--offline"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// From the splash, so that the ad facade it creates is there to take the requests.
TEST(MainMenuScenario, OnlineVideoRequestsGoToTheAdFacade) {
  TempDir data;
  // Calls runGame directly because menu() would skip the splash. GamePlayReward and Earn1000 start
  // at 1, so reading 0 afterwards proves that the Watch button cleared them, and not that they
  // were never set.
  const GameRun run = runGame(script({R"({"set": {"Privacy": 1, "GamePlayReward": 1, "Earn1000": 1}})", R"({"wait": 4})",
                                      R"({"expect": {"scene": "Main Menu"}})",
                                      R"({"call": "MainMenuScript.WatchVideoPanel"})",
                                      R"({"tap": "Canvas/WatchVideo/Body/Buttons/Watch"})", active("Canvas/WatchVideo", false),
                                      R"({"expect": {"pref": "GamePlayReward", "is": 0}})",
                                      R"({"expect": {"pref": "Earn1000", "is": 0}})",
                                      R"({"expect": {"pref": "IsFreeCash", "is": "Yes"}})",
                                      R"({"call": "MainMenuScript.DoubleReward"})",
                                      R"({"expect": {"pref": "DoubleDailyReward", "is": 1}})"}),
                              data.path());
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(MainMenuScenario, PlayOfflineStillLoadsLevelSelectionAfterTheTap) {
  TempDir data;
  // Being offline must not block play. After a second the scene is still the main menu, because
  // the load waits for the tap on Continue; two frames after that tap the new scene is active.
  const GameRun run = menu(script({R"({"set": {"Privacy": 1}})", R"({"frames": 2})", R"({"call": "MainMenuScript.Play"})",
                                   active("Canvas/Loading"), R"({"wait": 1})",
                                   R"({"expect": {"scene": "Main Menu"}})",
                                   R"({"tap": "Canvas/Loading/Continue"})", R"({"frames": 2})",
                                   R"({"expect": {"scene": "Level Selection"}})"}),
                           data, {"--offline"});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(MainMenuScenario, ModesButtonLeadsToTheModeSelection) {
  TempDir data;
  // The two seconds leave the menu's entrance time to bring the button into place before it is
  // tapped.
  const GameRun run = menu(script({R"({"set": {"Privacy": 1}})", R"({"wait": 2})",
                                   R"({"tap": "Canvas/Menu/ModesSlot/Modes/Button"})", R"({"wait": 1})",
                                   R"({"tap": "Canvas/Loading/Continue"})", R"({"frames": 2})",
                                   R"({"expect": {"scene": "Mode Selection"}})"}),
                           data);
  EXPECT_EQ(run.status, 0) << run.err;
}

// Back on the first launch closes the notice without starting the entrance: Play must still be
// on screen and take the tap, or the player could not leave the menu but by quitting.
class MainMenuLayoutTest : public GameTest {};

TEST_F(MainMenuLayoutTest, PlayIsOnScreenWhenTheNoticeIsLeftByBack) {
  open("Main Menu");
  // The key is held across one frame so that the menu sees the press, then released. The notice is
  // open at this point, so this press closes it.
  engine().input().pressKey("Escape");
  frames(1);
  engine().input().releaseKey("Escape");
  // Long enough for an entrance to have finished if one had started, so the position measured
  // below is where Play stays.
  seconds(3.0);
  Object* play = engine().findObject("Canvas/Menu/PlaySlot/Play/Button");
  ASSERT_NE(play, nullptr);
  UiSystem& ui = *UiSystem::of(engine());
  // The rectangle is optional and must be asserted before it is read. It is compared with the
  // window size on all four edges, so a button partly off screen fails as well.
  const std::optional<Rect> r = ui.windowRect(*play);
  ASSERT_TRUE(r);
  const Vec2 window = ui.windowSize();
  EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->x + r->width <= window.x && r->y + r->height <= window.y)
      << r->x << "," << r->y << " " << r->width << "x" << r->height;
  // Lying inside the window is not enough, as something could still cover the button: the tap must
  // be taken, and the loading screen must be up one frame later.
  EXPECT_TRUE(ui.tap(*play));
  frames(1);
  EXPECT_TRUE(engine().findObject("Canvas/Loading")->activeInHierarchy());
}

}  // namespace
}  // namespace sp::test
