#pragma once
// The level grid: levels up to the unlocked count are playable, the newest one is marked "NEW"
// and pulses, a touched level becomes the one Play starts. Also the coin total, the settings
// panel, the coins-for-video offer and Back to the main menu, where the back key goes too.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace sp {
class AudioSource;
class Button;
class Object;
class Text;
struct Sprite;
}  // namespace sp

class LevelSelection : public sp::Component, public sp::SingleInstance<LevelSelection> {
  SP_COMPONENT(LevelSelection)
 public:
  sp::Object* settingsPanel = nullptr;
  sp::Object* WatchVideo = nullptr;
  sp::AudioSource* MusicButton = nullptr;
  sp::Text* Earningtext = nullptr;
  std::shared_ptr<sp::Sprite> NewSprite;
  sp::Object* loading = nullptr;
  // Element i is level i + 1: child 0 the label, child 1 the lock, a disabled BubbleFast on it.
  std::vector<sp::Button*> levelsHolder;

  bool isSettingsPanel = false;
  // "UnlockedLevel" as read: 1 to 16, 16 once the last level has been completed.
  int unlockLevelNum = 0;

  void LoadLevel(int levelNum);
  void PlayGame();
  void Back();
  void SettignsPanelTrue();
  void SettignsPanelFalse();
  void WatchVideoPanel();
  void WatchVideoPanelOff();
  void RewardedVideo();
  void UnlockLevels(int num);
  void LevelUnlockFunc();

  // How many buttons are playable: the unlocked count kept within 1 and the grid size. Level
  // choice, the preselected "Level" and the newest-level mark all stay within it.
  int playableCount() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void buildGrid();
  void setPulse(sp::Button* button, bool on);
};
