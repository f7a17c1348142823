// On every screen and dialog of the game, the arrow keys alone lead from the button a screen
// opens on to every button a tap could reach, and that first button is the one meant.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/common/pref_keys.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/focus_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widgets.h"
#include "support/game_fixture.h"

namespace sp::test {
namespace {

// Compares two sets of object paths: the buttons a tap can reach, and those found by following the
// arrows from the focused one. The sets must be equal, so a single stranded button fails the check
// and is named in the output.
class FocusReachTest : public GameTest {
 protected:
  // Collected anew on each call, because a tap or an opened dialog changes what is reachable. The
  // layout and the reachability test must use the same window size.
  std::vector<FocusTarget> targets() {
    return reachableButtons(collectUi(engine(), UiSystem::kDefaultWindowSize), UiSystem::kDefaultWindowSize);
  }
  // The buttons the arrows reach from `from`, it included.
  std::set<std::string> byArrows(const std::vector<FocusTarget>& all, int from) {
    // Holds indices into `all`. A button is marked when it is queued, so it is queued only once
    // and the walk ends even though arrows lead back to where they came from.
    std::set<int> seen{from};
    std::vector<int> todo{from};
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      for (FocusDirection d : {FocusDirection::Up, FocusDirection::Down, FocusDirection::Left, FocusDirection::Right})
        if (const int n = neighbour(all, at, d); n >= 0 && seen.insert(n).second) todo.push_back(n);
    }
    std::set<std::string> names;
    for (int i : seen) names.insert(all[static_cast<size_t>(i)].button->object().path());
    return names;
  }
  // The ASSERT checks return from this helper only; the calling test carries on with its next
  // screen.
  void expectAllReachable(const std::string& where, const std::string& first) {
    Button* focused = FocusSystem::of(engine())->focused(engine());
    ASSERT_NE(focused, nullptr) << where;
    EXPECT_EQ(focused->object().path(), first) << where;
    const std::vector<FocusTarget> all = targets();
    // Stays -1 when the focused button can't be tapped, for example because a dialog covers it.
    // The assertion below then stops before the index is used.
    int from = -1;
    std::set<std::string> every;
    for (size_t i = 0; i < all.size(); ++i) {
      every.insert(all[i].button->object().path());
      if (all[i].button == focused) from = static_cast<int>(i);
    }
    ASSERT_GE(from, 0) << where;
    EXPECT_EQ(byArrows(all, from), every) << where;
  }
  // The two frames let the engine act on the tap before the next check looks at the screen.
  void tap(const std::string& path) {
    Object* o = engine().findObject(path);
    ASSERT_NE(o, nullptr) << path;
    UiSystem::of(engine())->tap(*o);
    frames(2);
  }
};

TEST_F(FocusReachTest, MenusAndTheirDialogs) {
  // Must be set before the scene opens, since the privacy notice is expected to be up from the
  // start.
  engine().prefs().setInt(keys::Privacy, 0);
  open("Main Menu");
  expectAllReachable("privacy notice", "Canvas/PrivacyPolicy/Body/Buttons/Accept");
  tap("Canvas/PrivacyPolicy/Body/Buttons/Accept");
  seconds(3);  // the side buttons slide in
  expectAllReachable("main menu", "Canvas/Menu/PlaySlot/Play/Button");
  // The button that has the focus first is often not the one that closes the dialog: Watch has it
  // in the video offer, but NoThanks closes it. In the exit dialog it is Stay, so confirming at
  // once doesn't leave the game.
  const struct {
    const char* opener;
    const char* first;
    const char* close;
  } dialogs[] = {
      {"Canvas/SettingsButton", "Canvas/Settings/Body/Ok", "Canvas/Settings/Body/Ok"},
      {"Canvas/CoinsVideo", "Canvas/WatchVideo/Body/Buttons/Watch", "Canvas/WatchVideo/Body/Buttons/NoThanks"},
      {"Canvas/Menu/RateUsSlot/RateUs/Button", "Canvas/RateDialog/Body/Submit", "Canvas/RateDialog/Body/Close"},
      {"Canvas/RewardsButton", "Canvas/Rewards/Body/DailyClaim", "Canvas/Rewards/Body/Close"},
      {"Canvas/ExitButton", "Canvas/Exit/Body/Buttons/Stay", "Canvas/Exit/Body/Buttons/Stay"},
  };
  // The dialogs open one after another on the same menu, so each must be closed before the next
  // opener can take a tap.
  for (const auto& d : dialogs) {
    tap(d.opener);
    seconds(1.1);  // the punch that opens it holds the edges outside the window for a moment
    expectAllReachable(d.opener, d.first);
    tap(d.close);
    // Closing gives the focus back to what it was on.
    expectAllReachable(std::string("after ") + d.opener, "Canvas/Menu/PlaySlot/Play/Button");
  }

  engine().prefs().setInt(keys::UnlockedLevel, 15);
  open("Level Selection");
  expectAllReachable("level selection", "Canvas/Play");
  open("Mode Selection");
  expectAllReachable("mode selection", "Canvas/Modes/Training");
  open("Vehicle Selection");
  expectAllReachable("vehicle selection", "Canvas/Play");
}

TEST_F(FocusReachTest, TheLevelRunAndTheResults) {
  // With no coins, tapping Buy further down leads to the not-enough-coins notice instead of a
  // purchase.
  engine().prefs().setInt(keys::TotalEarning, 0);
  open("Game Play");
  frames(2);
  expectAllReachable("showroom", "HUD/Showroom/Drive");
  // The next vehicle is locked, so the focus is expected on Buy instead of Drive.
  tap("HUD/Showroom/Next");
  expectAllReachable("a locked vehicle", "HUD/Showroom/Buy");
  tap("HUD/Showroom/Buy");
  expectAllReachable("not enough coins", "HUD/InsufficientCash/Body/Buttons/GetCoins");
  // The notice has to go before the pause button behind it can be tapped.
  tap("HUD/InsufficientCash/Body/Buttons/Later");
  tap("HUD/Pause");
  expectAllReachable("pause menu", "HUD/PauseMenu/Body/Resume");
  tap("HUD/PauseMenu/Body/Settings");
  expectAllReachable("in-game settings", "HUD/Settings/Body/Ok");

  // This string selects the panel the Game Over scene shows. It is set before opening, and the
  // scene is opened again after it changes to Crash.
  engine().prefs().setString(keys::GameOver, "LevelComplete");
  engine().prefs().setInt(keys::Level, 2);
  open("Game Over");
  expectAllReachable("results", "Canvas/LevelComplete/Body/Next");
  engine().prefs().setString(keys::GameOver, "Crash");
  open("Game Over");
  expectAllReachable("crash", "Canvas/Crash/Body/Restart");
}

}  // namespace
}  // namespace sp::test
