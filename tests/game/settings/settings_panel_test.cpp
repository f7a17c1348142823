// The settings panel: the start-time reset of sound and music, Cancel, the quality arrows, the
// control-scheme mapping and stored values outside their ranges.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/common/pref_keys.h"
#include "game/settings/GameSettingsManager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/quality.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/controller_settings.h"
#include "scenes/settings_panel.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

using vehicle::ControllerSettings;
using vehicle::MobileController;


// The stored level is in force from the first frame of the next launch, before any panel opens;
// a stored value outside 0..2 is clamped like any other.
TEST(SettingsPanelScenario, StoredGraphicsIsTheQualityInForceAtTheNextStart) {
  // Only the first element names std::pair; the braced ones after it take that type by deduction.
  // A value within 0..2 comes back as stored, while 7 ends at 2 and -3 at 0.
  for (auto [stored, level] : {std::pair{2, 2}, {1, 1}, {7, 2}, {-3, 0}}) {
    // A fresh directory for each pair, so no stored value carries over to the next. The first run
    // only stores the level; the second shares nothing with it but this directory, so the level it
    // prints must have been read back at start.
    TempDir data;
    ASSERT_EQ(runGame(script({R"({"set": {"Graphics": )" + std::to_string(stored) + "}}"}), data.path()).status, 0);
    const GameRun run = runGame(script({R"({"print": "quality"})"}), data.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("level":)" + std::to_string(level)), std::string::npos) << stored << ": " << run.out;
    // A scripted run draws only on request, at full scale, whatever the machine's speed.
    EXPECT_NE(run.out.find(R"("renderScale":1.0)"), std::string::npos) << run.out;
  }
}

// Plays the panel through one script whose own expect steps do the checking; the test reads just
// the exit status and shows the run's error text on failure. The order matters: Sound and Music
// are stored as 1, opening must show 0 for both, the edits take Graphics from 2 to 1 and Controls
// from 3 to 1, and Cancel must then bring back 2, 3, 1 and 1.
TEST(SettingsPanelScenario, OpeningResetsSoundAndMusicAndCancelRestoresTheStoredValues) {
  TempDir data;
  const std::string body = "Canvas/Settings/Body/";
  const GameRun run = runGame(
      script({R"({"set": {"Privacy": 1, "Graphics": 2, "Controls": 3, "Sound": 1, "Music": 1}})", R"({"frames": 2})",
              R"({"expect": {"active": "MainMenu/ButtonClick", "is": false}})",
              R"({"tap": "Canvas/SettingsButton"})", R"({"frames": 2})",
              R"({"expect": {"pref": "Music", "is": 0}})", R"({"expect": {"pref": "Sound", "is": 0}})",
              R"({"expect": {"text": ")" + body + R"(Graphics/Value", "is": "High"}})",
              R"({"expect": {"active": ")" + body + R"(Controls/Tilt/Glow"}})",
              R"({"expect": {"active": ")" + body + R"(Music/On/Glow"}})",
              // The arrows start from Low whatever is stored: left is unavailable, right steps to Medium.
              R"({"tap": ")" + body + R"(Graphics/Left"})", R"({"expect": {"pref": "Graphics", "is": 2}})",
              R"({"tap": ")" + body + R"(Graphics/Right"})", R"({"expect": {"pref": "Graphics", "is": 1}})",
              R"({"expect": {"text": ")" + body + R"(Graphics/Value", "is": "Medium"}})",
              R"({"tap": ")" + body + R"(Controls/Wheel"})", R"({"expect": {"pref": "Controls", "is": 1}})",
              R"({"tap": ")" + body + R"(Cancel"})", R"({"frames": 1})",
              R"({"expect": {"active": "Canvas/Settings", "is": false}})",
              R"({"expect": {"pref": "Graphics", "is": 2}})", R"({"expect": {"pref": "Controls", "is": 3}})",
              R"({"expect": {"pref": "Sound", "is": 1}})", R"({"expect": {"pref": "Music", "is": 1}})",
              // Nothing is re-applied: the panel's music object stays on until the key is next applied.
              R"({"expect": {"active": "Canvas/SettingsSounds/Click"}})"}),
      data.path(), {"--scene", "Main Menu"});
  EXPECT_EQ(run.status, 0) << run.err;
}

class SettingsTest : public GameTest {
 protected:
  // Loads the scene, adds the panel, activates it and runs one frame, so its start-time work is
  // done when the manager is returned. Stored prefs, the quality level and ControllerSettings that
  // the panel is meant to find must be set before this call.
  GameSettingsManager& panel() {
    Scene& s = engine().loadSceneNow("Test");
    scenes::SettingsPanel p = scenes::addSettingsPanel(s, nullptr);
    p.root.setActive(true);
    frames(1);
    return p.manager;
  }
  // panel() loads this scene by name, so it has to be registered before a test body runs.
  SettingsTest() { engine().registerScene("Test", [](Scene&) {}); }
  static int activeCount(const std::vector<Object*>& objects) {
    int n = 0;
    for (Object* o : objects) n += o->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(SettingsTest, FirstLaunchIsLowTouchButtonsSoundAndMusicOn) {
  // The controller and quality start away from the expected defaults, so TouchButtons and level 0
  // below can come only from the panel applying them.
  ControllerSettings::current().mobileController = MobileController::Joystick;
  setQualityLevel(2);
  GameSettingsManager& m = panel();
  EXPECT_EQ(m.gfxText->text, "Low");
  EXPECT_EQ(currentQualityLevel(), 0);
  EXPECT_EQ(ControllerSettings::current().mobileController, MobileController::TouchButtons);
  // Entry 0 of each list is the choice stored as 0. For sound and music that is the On side, which
  // is why the log lines read 0 while both sources are active.
  EXPECT_TRUE(m.controlsGlow[0]->activeSelf());
  EXPECT_TRUE(m.soundsGlow[0]->activeSelf() && m.musicglow[0]->activeSelf());
  EXPECT_TRUE(m.soundAudioSource->object().activeSelf() && m.musicAudioSource->object().activeSelf());
  EXPECT_TRUE(Log::contains("Music :0"));
  EXPECT_TRUE(Log::contains("Sound :0"));
}

TEST_F(SettingsTest, EachSchemeWritesItsControllerValue) {
  GameSettingsManager& m = panel();
  const MobileController expected[] = {MobileController::TouchButtons, MobileController::SteeringWheel,
                                       MobileController::Joystick, MobileController::Tilt};
  for (int scheme = 0; scheme < 4; ++scheme) {
    m.SetControls(scheme);
    EXPECT_EQ(ControllerSettings::current().mobileController, expected[scheme]) << scheme;
    EXPECT_EQ(static_cast<int>(ControllerSettings::current().mobileController), GameSettingsManager::controllerValue(scheme));
    EXPECT_EQ(engine().prefs().getInt(keys::Controls), scheme);
    // A count of 1 proves that the previous scheme's highlight was put out; the next line proves
    // that the one left is the right one.
    EXPECT_EQ(activeCount(m.controlsGlow), 1);
    EXPECT_TRUE(m.controlsGlow[static_cast<size_t>(scheme)]->activeSelf());
  }
}

TEST_F(SettingsTest, ArrowsFollowTheStepValue) {
  GameSettingsManager& m = panel();
  struct Case {
    int step;
    bool left, right;
  };
  for (const Case c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
    // Sets the step directly and lets a frame pass so the panel can bring the arrows up to date.
    // At 0 there is nothing lower to offer, at 2 nothing higher.
    m.tempValueofGraphics = c.step;
    frames(1);
    EXPECT_EQ(m.leftGfxButton->interactable, c.left) << c.step;
    EXPECT_EQ(m.rightGfxButton->interactable, c.right) << c.step;
  }
  m.tempValueofGraphics = 0;
  m.SetGfxRight();
  m.SetGfxRight();
  EXPECT_EQ(m.gfxText->text, "High");
  EXPECT_EQ(currentQualityLevel(), 2);
  EXPECT_EQ(engine().prefs().getInt(keys::Graphics), 2);
}

// Stored values the panel never writes must not index a highlight list or a label table.
TEST_F(SettingsTest, StoredValuesOutOfRangeTouchNothingOutOfRange) {
  struct Case {
    int graphics, controls, sound, music;
  };
  for (const Case c : {Case{7, -1, 5, -3}, Case{-1, 4, -1, 2}, Case{1000, 99, 2, 1000}}) {
    // Set again for each case, because the check further down is that a scheme outside 0..3 leaves
    // the controller as it was.
    ControllerSettings::current().mobileController = MobileController::Joystick;
    engine().prefs().setInt(keys::Graphics, c.graphics);
    engine().prefs().setInt(keys::Controls, c.controls);
    GameSettingsManager& m = panel();
    EXPECT_EQ(m.gfxText->text, "Low") << "the authored label stays";
    EXPECT_GE(currentQualityLevel(), 0);
    EXPECT_LE(currentQualityLevel(), 2);
    EXPECT_EQ(activeCount(m.controlsGlow), 0);
    EXPECT_EQ(ControllerSettings::current().mobileController, MobileController::Joystick);
    // Opening the panel puts Sound and Music back to 0, so out-of-range values for them can't be
    // planted in the prefs beforehand and go through the setters instead.
    m.SetSound(c.sound);
    m.SetMusic(c.music);
    m.SetControls(c.controls);
    EXPECT_EQ(activeCount(m.soundsGlow), 0);
    EXPECT_EQ(activeCount(m.musicglow), 0);
    EXPECT_EQ(engine().prefs().getInt(keys::Sound), c.sound) << "stored whatever its value";
    m.tempValueofGraphics = 2;
    m.SetGfxRight();  // past the arrows' range: stored, quality clamped, label kept
    EXPECT_EQ(engine().prefs().getInt(keys::Graphics), 3);
    EXPECT_EQ(currentQualityLevel(), 2);
    EXPECT_EQ(m.gfxText->text, "Low");
  }
}

}  // namespace
}  // namespace sp::test
