// The mode selection through the automation driver: the two modes, the back-key toggle and the
// links.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/run_game.h"

namespace sp::test {
namespace {

// Each test plays a script of JSON lines from the Mode Selection scene. The run itself judges the
// expect lines, so the tests mainly check for status 0 and show the error output otherwise. Lines
// run in order, so frames must pass between an action and the result it takes time to produce.
// Each call has its own TempDir, which keeps the prefs of one run out of the next.
GameRun modes(std::initializer_list<std::string> body) {
  TempDir data;
  return runGame(script(body), data.path(), {"--scene", "Mode Selection"});
}

TEST(ModeSelectionScenario, ModesStoreTheirNameAndLoadWithoutTheContinueTap) {
  struct Case {
    const char* button;
    const char* mode;
    const char* scene;
  };
  // The mode must be stored while the loading panel is up, and three frames then have to reach the
  // scene with no tap on Continue, which the Home test does need.
  for (const Case c : {Case{"Training", "Training", "Vehicle Selection"}, Case{"Carrier", "Carrier", "LevelSelection"}}) {
    const GameRun run = modes({R"({"frames": 2})", R"({"tap": "Canvas/Modes/)" + std::string(c.button) + R"("})",
                               R"({"expect": {"active": "Canvas/Loading"}})",
                               R"({"expect": {"pref": "Mode", "is": ")" + std::string(c.mode) + R"("}})",
                               R"({"frames": 3})", R"({"expect": {"scene": ")" + std::string(c.scene) + R"("}})"});
    EXPECT_EQ(run.status, 0) << c.button << ": " << run.err;
  }
}

TEST(ModeSelectionScenario, CarrierReachesTheSameLevelGrid) {
  // UnlockedLevel is set before the first frame; Level must then hold 4 although no level was
  // tapped.
  const GameRun run = modes({R"({"set": {"UnlockedLevel": 4}})", R"({"frames": 2})", R"({"tap": "Canvas/Modes/Carrier"})",
                             R"({"frames": 4})", R"({"expect": {"text": "Canvas/Levels/Level4/Label", "is": "NEW"}})",
                             R"({"expect": {"pref": "Level", "is": 4}})"});
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ModeSelectionScenario, BackTogglesTheExitDialogAndLinksOpenTheirAddresses) {
  // Escape is pressed five times. The third opening is closed by Stay, the fourth press shows that
  // the toggle is still in step after that, and the fifth closes the dialog before the links are
  // tapped.
  const GameRun run = modes({R"({"frames": 2})", R"({"key": "Escape"})", R"({"frames": 1})",
                             R"({"expect": {"active": "Canvas/Exit"}})", R"({"key": "Escape"})", R"({"frames": 1})",
                             R"({"expect": {"active": "Canvas/Exit", "is": false}})", R"({"key": "Escape"})",
                             R"({"frames": 1})", R"({"tap": "Canvas/Exit/Body/Buttons/Stay"})",
                             R"({"expect": {"active": "Canvas/Exit", "is": false}})", R"({"key": "Escape"})",
                             R"({"frames": 1})", R"({"expect": {"active": "Canvas/Exit"}})",
                             R"({"key": "Escape"})", R"({"frames": 1})",
                             R"({"tap": "Canvas/Links/RateUs"})",
                             R"({"expect": {"url": "https://play.google.com/store/apps/details?id=com.skypark.stuntparking"}})",
                             R"({"tap": "Canvas/Links/Privacy"})", R"({"print": "urls"})"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("privacy-policy"), std::string::npos) << run.out;
}

TEST(ModeSelectionScenario, HomeReturnsToTheMainMenu) {
  const GameRun run = modes({R"({"frames": 2})", R"({"tap": "Canvas/Home"})", R"({"wait": 1})",
                             R"({"tap": "Canvas/Loading/Continue"})", R"({"frames": 2})",
                             R"({"expect": {"scene": "Main Menu"}})"});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace sp::test
