#include "game/garage/LevelSelection.h"

#include <algorithm>

#include "game/ads/free_coins.h"
#include "game/common/menu_support.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/flow/BubbleFast.h"
#include "game/flow/loading_screen.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/ui/widgets.h"

using namespace sp;

namespace {
SP_OPERATIONS(LevelSelection, LoadLevel, PlayGame, Back, SettignsPanelTrue, SettignsPanelFalse,
              WatchVideoPanel, WatchVideoPanelOff, RewardedVideo, UnlockLevels, LevelUnlockFunc);
}  // namespace

void LevelSelection::awake() {
  engine().app().sleepTimeout = Application::kNeverSleep;
  menu::applyMusic(MusicButton, engine().prefs().getInt(keys::Music, 0));
  isSettingsPanel = false;
  claimInstance();
  buildGrid();
}

void LevelSelection::onDestroy() {
  releaseInstance();
}

void LevelSelection::start() { engine().time().timeScale = 1.0f; }

void LevelSelection::update() {
  PrefStore& prefs = engine().prefs();
  // The back key closes settings, or goes where Back goes (an open offer takes it first: BackCloses).
  if (engine().input().backPressed()) {
    if (isSettingsPanel) {
      isSettingsPanel = false;
      menu::setActive(settingsPanel, false);
    } else {
      Back();
    }
  }
  menu::applyMusic(MusicButton, prefs.getInt(keys::Music, 0));
  if (Earningtext) Earningtext->text = std::to_string(prefs.getInt(keys::TotalEarning));
}

int LevelSelection::playableCount() const {
  const int grid = static_cast<int>(levelsHolder.size());
  return std::clamp(unlockLevelNum, 1, std::max(grid, 1));
}

// "UnlockedLevel" reaches one past the last level once that is completed. Every button is then
// unlocked, none is new, and the last level is preselected and pulses: "Level" stays a level
// that exists, as "Game Play" needs. A value below 1 (never written by the game, but a damaged
// store may hold one) is repaired to 1, as 0 is, so that completing level 1 unlocks level 2.
void LevelSelection::buildGrid() {
  PrefStore& prefs = engine().prefs();
  if (prefs.getInt(keys::UnlockedLevel) < 1) prefs.setInt(keys::UnlockedLevel, 1);
  unlockLevelNum = prefs.getInt(keys::UnlockedLevel);
  prefs.setInt(keys::Level, playableCount());
  UnlockLevels(playableCount());
}

void LevelSelection::LevelUnlockFunc() { buildGrid(); }

void LevelSelection::setPulse(Button* button, bool on) {
  if (!button) return;
  if (auto* pulse = button->getComponent<BubbleFast>()) pulse->setEnabled(on);
}

void LevelSelection::UnlockLevels(int num) {
  const int grid = static_cast<int>(levelsHolder.size());
  const int count = std::clamp(num, 0, grid);
  for (int i = 0; i < count; ++i) {
    Button* b = levelsHolder[static_cast<size_t>(i)];
    if (!b) continue;
    if (Object* lock = b->object().child(1)) lock->setActive(false);
    b->interactable = true;
  }
  if (grid == 0) return;
  const bool allDone = unlockLevelNum > grid;
  Button* newest = levelsHolder[static_cast<size_t>(playableCount() - 1)];
  setPulse(newest, true);
  if (allDone || !newest) return;
  if (auto* img = newest->getComponent<Image>()) img->sprite = NewSprite;
  if (Object* labelObj = newest->object().child(0))
    if (auto* label = labelObj->getComponent<Text>()) label->text = "NEW";
}

void LevelSelection::LoadLevel(int levelNum) {
  // Beyond the unlocked count, or not a level of this grid: ignored, nothing stored.
  if (levelNum < 1 || levelNum > playableCount()) return;
  engine().prefs().setInt(keys::Level, levelNum);
  for (Button* b : levelsHolder) setPulse(b, false);
  setPulse(levelsHolder[static_cast<size_t>(levelNum - 1)], true);
}

void LevelSelection::PlayGame() { menu::loadThroughLoadingScreen(loading, sceneNames::GamePlay); }
void LevelSelection::Back() { menu::loadThroughLoadingScreen(loading, sceneNames::MainMenu); }

void LevelSelection::SettignsPanelTrue() {
  menu::punchOpen(settingsPanel);
  isSettingsPanel = true;
  menu::playClick(MusicButton);
}

void LevelSelection::SettignsPanelFalse() {
  isSettingsPanel = false;
  menu::playClick(MusicButton);
}

void LevelSelection::WatchVideoPanel() {
  menu::playClick(MusicButton);
  menu::punchOpen(WatchVideo);
  menu::setActive(WatchVideo, true);
}

void LevelSelection::WatchVideoPanelOff() {
  menu::playClick(MusicButton);
  menu::setActive(WatchVideo, false);
}

void LevelSelection::RewardedVideo() { menu::requestFreeCoins(WatchVideo); }
