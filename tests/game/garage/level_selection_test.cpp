// The level grid: what "UnlockedLevel" unlocks and marks, level choice, and the out-of-range
// states, through the automation driver and on the real scene.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/common/pref_keys.h"
#include "game/flow/BubbleFast.h"
#include "game/garage/LevelSelection.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/widgets.h"
#include "support/game_fixture.h"
#include "support/run_game.h"

namespace sp::test {
namespace {

// Object names count levels from 1, unlike levelsHolder, which the grid tests index from 0.
std::string tile(int level) { return "Canvas/Levels/Level" + std::to_string(level); }
// Builds one driver step. lockShown(2, true) gives {"expect": {"active":
// "Canvas/Levels/Level2/Lock", "is": true}}.
std::string lockShown(int level, bool shown) {
  return R"({"expect": {"active": ")" + tile(level) + R"(/Lock", "is": )" + (shown ? "true" : "false") + "}}";
}
std::string label(int level, const std::string& text) {
  return R"({"expect": {"text": ")" + tile(level) + R"(/Label", "is": ")" + text + R"("}})";
}
// The value goes in without quotes because the driver compares it as a number; label() quotes its
// text.
std::string pref(const char* key, int value) {
  return R"({"expect": {"pref": ")" + std::string(key) + R"(", "is": )" + std::to_string(value) + "}}";
}
std::string tap(int level) { return R"({"tap": ")" + tile(level) + R"("})"; }

// Runs one launch in a fresh data directory. With 0 the pref is not written at all, which is the
// state of a first visit rather than a stored zero. The pref is set before the two frames in which
// the scene starts up, so the grid is built from it. The directory lasts only for this call.
GameRun levelSelection(int unlocked, std::initializer_list<std::string> body) {
  TempDir data;
  std::string s = unlocked ? R"({"set": {"UnlockedLevel": )" + std::to_string(unlocked) + "}}\n" : std::string();
  s += R"({"frames": 2})" "\n" + script(body);
  return runGame(s, data.path(), {"--scene", "Level Selection"});
}

// With nothing stored, the scene itself writes 1 to both prefs. The tap on the locked second tile
// must leave the chosen level at 1.
TEST(LevelSelectionScenario, FirstVisitUnlocksAndPreselectsLevelOne) {
  const GameRun run = levelSelection(0, {pref(keys::UnlockedLevel, 1), pref(keys::Level, 1), lockShown(1, false),
                                         label(1, "NEW"), lockShown(2, true), label(2, "2"), tap(2), pref(keys::Level, 1)});
  EXPECT_EQ(run.status, 0) << run.err;
}

// The newest unlocked level is preselected. Choosing level 3 moves the choice but not the "NEW"
// label, which stays on 5. Level 6 is refused both by its tile and by a direct LoadLevel call, so
// the check does not rest on the button being disabled; 0 covers the lower end.
TEST(LevelSelectionScenario, FiveUnlockedMarksFiveAndChoosesOnlyUnlockedLevels) {
  const GameRun run = levelSelection(5, {pref(keys::Level, 5), lockShown(5, false), label(5, "NEW"), label(4, "4"),
                                         lockShown(6, true), tap(3), pref(keys::Level, 3), label(5, "NEW"),
                                         tap(6), R"({"call": "LevelSelection.LoadLevel", "args": [6]})",
                                         R"({"call": "LevelSelection.LoadLevel", "args": [0]})", pref(keys::Level, 3)});
  EXPECT_EQ(run.status, 0) << run.err;
}

// An unlock count of 16 means that all 15 levels are done. The pref keeps its 16, but the chosen
// level is held at 15 and tile 15 shows its number instead of "NEW". LevelUnlockFunc preselects
// again, which moves the choice from 7 back to 15, and Play must then still reach the driving
// scene.
TEST(LevelSelectionScenario, AllLevelsCompletedUnlocksEveryButtonAndKeepsLevelInRange) {
  const GameRun run = levelSelection(16, {pref(keys::UnlockedLevel, 16), pref(keys::Level, 15), lockShown(1, false),
                                          lockShown(15, false), label(15, "15"), tap(7), pref(keys::Level, 7),
                                          R"({"call": "LevelSelection.LoadLevel", "args": [16]})", pref(keys::Level, 7),
                                          R"({"call": "LevelSelection.LevelUnlockFunc"})", pref(keys::Level, 15),
                                          R"({"tap": "Canvas/Play"})", R"({"wait": 1})", R"({"tap": "Canvas/Loading/Continue"})",
                                          R"({"frames": 2})", R"({"expect": {"scene": "Game Play"}})"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// The back key goes where Back goes (menu_keys_test.cpp), but with the settings open it only
// closes them.
TEST(LevelSelectionScenario, BackReturnsToTheMainMenuAndBackKeyClosesOnlyTheSettings) {
  // The loading panel is checked right after the key press: were it active, the key would have
  // started leaving the scene as well as closing the settings.
  const GameRun run = levelSelection(3, {R"({"tap": "Canvas/SettingsButton"})", R"({"frames": 1})",
                                         R"({"expect": {"active": "Canvas/Settings"}})", R"({"key": "Escape"})",
                                         R"({"frames": 1})", R"({"expect": {"active": "Canvas/Settings", "is": false}})",
                                         R"({"expect": {"active": "Canvas/Loading", "is": false}})",
                                         R"({"tap": "Canvas/Back"})", R"({"wait": 1})",
                                         R"({"tap": "Canvas/Loading/Continue"})", R"({"frames": 2})",
                                         R"({"expect": {"scene": "Main Menu"}})"});
  EXPECT_EQ(run.status, 0) << run.err;
}

class LevelGridTest : public GameTest {
 protected:
  // The pref is written before the scene loads, since the grid reads it on starting. This method
  // hides the fixture's own open(), hence the qualified call. The result belongs to the loaded
  // scene, so calling again makes the earlier reference stale.
  LevelSelection& open(int unlocked) {
    engine().prefs().setInt(keys::UnlockedLevel, unlocked);
    GameTest::open("Level Selection");
    frames(1);
    return *LevelSelection::instance;
  }
  // The chosen tile is recognised by its enabled BubbleFast component. Levels start at 1 and the
  // holder at 0, so level 5 is entry 4; a level of 0 would index out of range.
  static bool pulsing(const LevelSelection& ls, int level) {
    return ls.levelsHolder[static_cast<size_t>(level - 1)]->getComponent<BubbleFast>()->enabled();
  }
  static int pulseCount(const LevelSelection& ls) {
    int n = 0;
    for (Button* b : ls.levelsHolder) n += b->getComponent<BubbleFast>()->enabled() ? 1 : 0;
    return n;
  }
  // Compares with the selection's own NewSprite, so the mark is tested apart from the label text.
  static bool newSprite(const LevelSelection& ls, int level) {
    return ls.levelsHolder[static_cast<size_t>(level - 1)]->getComponent<Image>()->sprite == ls.NewSprite;
  }
};

// Two separate signs: the pulse follows the chosen level, while the new sprite stays on the newest
// one. Counting the pulses proves that the former tile stopped when level 3 started.
TEST_F(LevelGridTest, NewestPulsesAndKeepsItsMarkWhenAnotherIsChosen) {
  LevelSelection& ls = open(5);
  EXPECT_TRUE(pulsing(ls, 5));
  EXPECT_EQ(pulseCount(ls), 1);
  EXPECT_TRUE(newSprite(ls, 5));
  // Entry 5 is level 6, the first locked one.
  EXPECT_FALSE(ls.levelsHolder[5]->interactable);
  ls.LoadLevel(3);
  EXPECT_TRUE(pulsing(ls, 3));
  EXPECT_EQ(pulseCount(ls), 1);
  EXPECT_TRUE(newSprite(ls, 5));
  EXPECT_FALSE(newSprite(ls, 3));
}

TEST_F(LevelGridTest, OutOfRangeUnlockCountsNeverLeaveTheGrid) {
  struct Case {
    int unlocked;
    int playable;
    int level;      // preselected
    bool newMark;   // the preselected tile is marked new
  };
  // Counts are brought into 1 to 15 for play and preselection. The mark needs a level still to be
  // completed: 15 marks tile 15, while 16 and 99 mark nothing. A count of -4 behaves as a first
  // visit with level 1 new.
  for (const Case c : {Case{16, 15, 15, false}, Case{99, 15, 15, false}, Case{-4, 1, 1, true}, Case{15, 15, 15, true}}) {
    // Fetched again in each round because open() reloads the scene.
    LevelSelection& ls = open(c.unlocked);
    EXPECT_EQ(ls.playableCount(), c.playable) << c.unlocked;
    EXPECT_EQ(engine().prefs().getInt(keys::Level), c.level) << c.unlocked;
    EXPECT_TRUE(pulsing(ls, c.level)) << c.unlocked;
    EXPECT_EQ(newSprite(ls, c.level), c.newMark) << c.unlocked;
    int unlockedTiles = 0;
    for (Button* b : ls.levelsHolder) unlockedTiles += b->interactable ? 1 : 0;
    EXPECT_EQ(unlockedTiles, c.playable) << c.unlocked;
  }
}

TEST_F(LevelGridTest, MusicKeySwitchesTheClickByTheNextFrame) {
  LevelSelection& ls = open(1);
  EXPECT_TRUE(ls.MusicButton->object().activeSelf());
  // Only the pref changes and no method of the grid is called, so the button has to pick it up
  // during the frame.
  engine().prefs().setInt(keys::Music, 1);
  frames(1);
  EXPECT_FALSE(ls.MusicButton->object().activeSelf());
}

}  // namespace
}  // namespace sp::test
