#pragma once
// The settings panel's contents: graphics quality stepped with arrows, sound, music and the
// control scheme. Every choice is applied and stored at once; Cancel writes back the values
// stored when the panel's component was created.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/single_instance.h"

namespace sp {
class AudioSource;
class Button;
class Object;
class Text;
}  // namespace sp

class GameSettingsManager : public sp::Component, public sp::SingleInstance<GameSettingsManager> {
  SP_COMPONENT(GameSettingsManager)
 public:
  std::vector<sp::Object*> controlsGlow;  // 4, index = "Controls"
  std::vector<sp::Object*> soundsGlow;    // 2: on, off
  std::vector<sp::Object*> musicglow;     // 2: on, off
  sp::Text* gfxText = nullptr;
  sp::AudioSource* soundAudioSource = nullptr;
  sp::AudioSource* musicAudioSource = nullptr;  // also the panel's click
  int gfxValue = 0;
  int controlsValue = 0;
  int soundsValue = 0;
  int musicValue = 0;
  int tempValueofGraphics = 0;
  sp::Button* leftGfxButton = nullptr;
  sp::Button* rightGfxButton = nullptr;

  void SetGfxRight();
  void SetGfxLeft();
  void SetSound(int _index);
  void SetMusic(int _index);
  void SetControls(int _index);
  void CancelSettings();
  void CheckSettings();
  void SetLeftRightButtonsOfGfx(int number, int min, int max);

  // The vehicle package's controller value of a "Controls" scheme (0 to 3), or -1 for none.
  static int controllerValue(int controls);
  // "Low", "Medium", "High" for 0 to 2; nullptr otherwise.
  static const char* qualityLabel(int graphics);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void click();
  void stepGraphics(int delta);
  void applyControls(int controls);
  void applyToggle(const std::vector<sp::Object*>& glow, sp::AudioSource* source, int value);
};
