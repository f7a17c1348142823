// The menus by keyboard (and so by gamepad, whose d-pad, A and B arrive as the same keys): a
// first launch played from the privacy notice to a level under way without the mouse, and the
// back key on each dialog that the screens' own back rules do not track.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/run_game.h"

namespace sp::test {
namespace {

std::string focusIs(const std::string& path) { return R"({"expect": {"focus": ")" + path + R"("}})"; }
std::string until(const std::string& expectation, int seconds = 20) {
  return R"({"until": )" + expectation + R"(, "timeout": )" + std::to_string(seconds) + "}";
}
const std::string kReturn = R"({"key": "Return"})";
const std::string kBack = R"({"key": "Escape"})";

class KeyboardOnly : public ::testing::TestWithParam<const char*> {};

TEST_P(KeyboardOnly, FromTheFirstLaunchToALevelUnderWay) {
  const bool phone = std::string(GetParam()) == "android";
  TempDir data;
  const GameRun run = runGame(
      script({R"({"frames": 2})", focusIs("Canvas/PrivacyPolicy/Body/Buttons/Accept"),
              // A phone shows no ring until a key is pressed; that first press only shows it.
              phone ? kReturn : R"({"frames": 1})", active("Canvas/PrivacyPolicy"),
              kReturn, R"({"frames": 1})", active("Canvas/PrivacyPolicy", false),
              R"({"expect": {"pref": "Privacy", "is": 1}})", focusIs("Canvas/Menu/PlaySlot/Play/Button"),
              kReturn, until(R"({"active": "Canvas/Loading/Continue"})"), R"({"frames": 1})",
              focusIs("Canvas/Loading/Continue"), kReturn,
              until(R"({"scene": "Level Selection"})"), R"({"frames": 1})", focusIs("Canvas/Play"),
              // Up to the one open level and back down to Play.
              R"({"key": "Up"})", focusIs("Canvas/Levels/Level1"), kReturn, R"({"key": "Down"})",
              focusIs("Canvas/Play"), kReturn, until(R"({"active": "Canvas/Loading/Continue"})"),
              R"({"frames": 1})", kReturn, until(R"({"scene": "Game Play"})"), R"({"frames": 2})",
              focusIs("HUD/Showroom/Drive"), kReturn, R"({"frames": 2})", active("HUD/Showroom", false),
              // Driving: the arrows are the car's now.
              R"({"expect": {"focus": null}})", R"({"wait": 1.5})", R"({"keydown": "Up"})", R"({"wait": 2})",
              R"({"keyup": "Up"})", R"({"expect": {"focus": null}})", R"({"print": "autopilot"})"}),
      data.path(), {"--scene", "Main Menu", "--platform", GetParam()});
  ASSERT_EQ(run.status, 0) << run.err;
  if (phone) return;  // on a phone the drive itself is for the driving controls to show
  const auto lines = run.lines();
  ASSERT_FALSE(lines.empty());
  const std::string& state = lines.back();
  const auto at = state.find("\"kmh\":");
  ASSERT_NE(at, std::string::npos) << state;
  EXPECT_GT(std::stod(state.substr(at + 6)), 3.0) << "the Up key did not drive: " << state;
}

INSTANTIATE_TEST_SUITE_P(Platforms, KeyboardOnly, ::testing::Values("desktop", "android"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

struct BackCase {
  const char* name;
  const char* scene;
  std::string open;   // script lines that open the dialog or reach the state
  std::string after;  // expectations after one back press
  std::string prefs = R"({"RateStatus": 0})";  // written before the screen starts
};

void playBackCases(std::initializer_list<BackCase> cases) {
  for (const BackCase& c : cases) {
    TempDir data;
    const GameRun run = runGame(script({R"({"set": {"Privacy": 1, "GameOver": "LevelComplete", "Level": 1}})",
                                        R"({"set": )" + c.prefs + "}", R"({"wait": 2})", c.open, kBack,
                                        R"({"frames": 1})"}) +
                                    c.after,
                                data.path(), {"--scene", c.scene});
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
  }
}

// With each dialog open, the back key closes that dialog and nothing else: no exit
// confirmation opens behind it and the screen stays as it was.
TEST(BackKeyOrder, ClosesTheTopmostDialogFirst) {
  const std::string noExit = active("Canvas/Exit", false);
  playBackCases({
      {"rate-us", "Main Menu", R"({"call": "MainMenuScript.RateUsFunc"})",
       script({active("Canvas/RateDialog", false), noExit})},
      {"prize window", "Main Menu", R"({"tap": "Canvas/RewardsButton"})", script({active("Canvas/Rewards", false), noExit})},
      {"watch-video offer", "Main Menu", R"({"tap": "Canvas/CoinsVideo"})",
       script({active("Canvas/WatchVideo", false), noExit})},
      {"settings (the menu's own rule)", "Main Menu", R"({"tap": "Canvas/SettingsButton"})",
       script({active("Canvas/Settings", false), noExit})},
      {"nothing open (the menu's own rule)", "Main Menu", R"({"frames": 1})", script({active("Canvas/Exit")})},
      {"level selection's offer", "Level Selection", R"({"tap": "Canvas/CoinsVideo"})",
       script({active("Canvas/WatchVideo", false), active("Canvas/Loading", false)})},
      {"not-enough-coins notice", "Game Play", script({R"({"tap": "HUD/Showroom/Next"})", R"({"frames": 1})", R"({"tap": "HUD/Showroom/Buy"})",
                                                      R"({"frames": 1})", active("HUD/InsufficientCash")}),
       script({active("HUD/InsufficientCash", false), active("HUD/Exit", false), R"({"expect": {"timescale": 1.0}})"})},
      {"in-game watch-video offer", "Game Play", R"({"tap": "HUD/CoinsVideo"})",
       script({active("HUD/WatchVideo", false), active("HUD/Exit", false)})},
      {"in-game settings", "Game Play",
       script({R"({"tap": "HUD/Pause"})", R"({"tap": "HUD/PauseMenu/Body/Settings"})", R"({"frames": 1})",
               active("HUD/Settings")}),
       // Back in the pause menu, still paused; the next press resumes.
       script({active("HUD/Settings", false), active("HUD/PauseMenu"), R"({"expect": {"timescale": 0.001}})",
               R"({"wait": 1})", R"({"expect": {"timescale": 0.001}})", kBack, R"({"frames": 1})",
               active("HUD/PauseMenu", false), R"({"expect": {"timescale": 1.0}})"})},
      {"results' rate-us", "Game Over",
       script({R"({"wait": 2.5})", active("Canvas/RateDialog")}),
       script({active("Canvas/RateDialog", false), R"({"expect": {"pref": "RateStatus", "is": 0}})",
               R"({"expect": {"scene": "Game Over"}})"})},
      {"vehicle selection's notice", "Vehicle Selection",
       script({R"({"call": "VehicleSelection.SelectVehicle", "args": [3]})", R"({"frames": 1})",
               R"({"call": "VehicleSelection.Play"})",
               R"({"frames": 1})", active("Canvas/InsufficientCash")}),
       script({active("Canvas/InsufficientCash", false), noExit, R"({"expect": {"scene": "Vehicle Selection"}})"})},
      {"nothing open in the vehicle selection", "Vehicle Selection", R"({"frames": 1})",
       script({active("Canvas/Exit"), focusIs("Canvas/Exit/Body/Buttons/Stay")})},
      {"vehicle selection's exit confirmation", "Vehicle Selection",
       script({kBack, R"({"frames": 1})", active("Canvas/Exit")}),
       script({noExit, R"({"expect": {"scene": "Vehicle Selection"}})"})},
  });
}

// With nothing open, every screen answers the back key: it opens the exit confirmation, or goes
// where the screen's own way back goes, through its loading screen. Under a loading screen the
// key reaches nothing: the load goes on to where it was going.
TEST(BackKeyOrder, EveryScreenAnswersAndALoadGoesOn) {
  const std::string paused = R"({"expect": {"timescale": 0.001}})";
  const std::string running = R"({"expect": {"timescale": 1.0}})";
  const auto loadsTo = [](const char* scene) {
    return script({active("Canvas/Loading"), until(R"({"active": "Canvas/Loading/Continue"})"),
                   R"({"tap": "Canvas/Loading/Continue"})", until(std::string(R"({"scene": ")") + scene + R"("})")});
  };
  const auto continueShown = [](const std::string& canvas) {
    return until(R"({"active": ")" + canvas + R"(/Loading/Continue"})");
  };
  const auto stillLoadsTo = [](const char* scene, const std::string& unchanged, const std::string& canvas = "Canvas") {
    return script({unchanged, R"({"frames": 1})", focusIs(canvas + "/Loading/Continue"),
                   R"({"tap": ")" + canvas + R"(/Loading/Continue"})", until(std::string(R"({"scene": ")") + scene + R"("})")});
  };
  const std::string kNoRating = R"({"RateStatus": 1})";  // level 1 asks for no rating then
  playBackCases({
      {"mode selection", "Mode Selection", R"({"frames": 1})", active("Canvas/Exit")},
      {"level selection: where Back goes", "Level Selection", R"({"frames": 1})", loadsTo("Main Menu")},
      {"showroom", "Game Play", R"({"frames": 1})", script({active("HUD/Exit"), paused})},
      {"a drive", "Game Play", script({R"({"tap": "HUD/Showroom/Drive"})", R"({"wait": 1})"}),
       script({active("HUD/Exit"), paused})},
      {"the pause menu", "Game Play", script({R"({"tap": "HUD/Pause"})", R"({"frames": 1})", active("HUD/PauseMenu")}),
       script({active("HUD/PauseMenu", false), active("HUD/Exit", false), running})},
      {"results: where HOME goes", "Game Over", R"({"frames": 1})", loadsTo("Main Menu"), kNoRating},
      {"the main menu's loading screen", "Main Menu", script({R"({"tap": "Canvas/Menu/PlaySlot/Play/Button"})", continueShown("Canvas")}),
       stillLoadsTo("Level Selection", active("Canvas/Exit", false))},
      {"the level selection's loading screen", "Level Selection", script({R"({"tap": "Canvas/Play"})", continueShown("Canvas")}),
       stillLoadsTo("Game Play", R"({"expect": {"scene": "Level Selection"}})")},
      {"a level's loading screen", "Game Play",
       script({R"({"tap": "HUD/Showroom/Drive"})", R"({"wait": 1})", R"({"tap": "HUD/Pause"})", R"({"frames": 1})",
               R"({"tap": "HUD/PauseMenu/Body/Home"})", continueShown("HUD")}),
       stillLoadsTo("Main Menu", script({active("HUD/Exit", false), active("HUD/PauseMenu"), paused}), "HUD")},
      {"the results' loading screen", "Game Over", script({R"({"tap": "Canvas/LevelComplete/Body/Next"})", continueShown("Canvas")}),
       stillLoadsTo("Level Selection", R"({"expect": {"scene": "Game Over"}})"), kNoRating},
  });
}

}  // namespace
}  // namespace sp::test
