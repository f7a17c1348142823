/*
 * Applies each settings choice to the running game and stores it in the same call. awake() takes a
 * snapshot of the four stored values, start() then resets sound and music and applies the settings
 * through CheckSettings(), and CancelSettings() writes the snapshot back. The snapshot has to be
 * read before the reset, or Cancel would have only the reset values to restore. Graphics steps
 * work on tempValueofGraphics, which update() also reads each frame to enable or disable the
 * arrows.
 */
#include "game/settings/GameSettingsManager.h"

#include <array>

#include "game/common/pref_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/render/quality.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/controller_settings.h"

using namespace sp;

namespace {
SP_OPERATIONS(GameSettingsManager, SetGfxRight, SetGfxLeft, SetSound, SetMusic, SetControls, CancelSettings,
              CheckSettings, SetLeftRightButtonsOfGfx);

// Touch buttons, steering wheel, joystick, tilt.
constexpr std::array<vehicle::MobileController, 4> kSchemes{
    vehicle::MobileController::TouchButtons, vehicle::MobileController::SteeringWheel,
    vehicle::MobileController::Joystick, vehicle::MobileController::Tilt};
// The position is the stored graphics value, so reordering the labels would change what existing
// preferences show.
constexpr std::array<const char*, 3> kQualityLabels{"Low", "Medium", "High"};

// Stored values come from outside the panel and may be anything: only an index that is in
// range touches an array.
void activateAt(const std::vector<Object*>& objects, int index, bool active) {
  // An index past the end or an empty slot is skipped silently, so a scene may wire fewer
  // highlights than there are choices.
  if (index < 0 || static_cast<size_t>(index) >= objects.size() || !objects[static_cast<size_t>(index)]) return;
  objects[static_cast<size_t>(index)]->setActive(active);
}

void deactivateAll(const std::vector<Object*>& objects) {
  for (Object* o : objects)
    if (o) o->setActive(false);
}

// Switches the whole object that holds the source, so its other components go on and off with it.
void setSourceActive(AudioSource* source, bool active) {
  if (source) source->object().setActive(active);
}

void setInteractable(Button* button, bool interactable) {
  if (button) button->interactable = interactable;
}
}  // namespace

// Translates by position in kSchemes, so the stored numbers do not depend on the enum's own
// values: 1 gives whatever value SteeringWheel has. The -1 tells applyControls() to leave the
// current controller alone.
int GameSettingsManager::controllerValue(int controls) {
  if (controls < 0 || controls >= static_cast<int>(kSchemes.size())) return -1;
  return static_cast<int>(kSchemes[static_cast<size_t>(controls)]);
}

// The callers test for nullptr and then leave the shown label as it is.
const char* GameSettingsManager::qualityLabel(int graphics) {
  if (graphics < 0 || graphics >= static_cast<int>(kQualityLabels.size())) return nullptr;
  return kQualityLabels[static_cast<size_t>(graphics)];
}

void GameSettingsManager::awake() {
  claimInstance();
  PrefStore& prefs = engine().prefs();
  // A key that was never stored counts as 0 here, and Cancel would then write that 0.
  gfxValue = prefs.getInt(keys::Graphics, 0);
  controlsValue = prefs.getInt(keys::Controls, 0);
  soundsValue = prefs.getInt(keys::Sound, 0);
  musicValue = prefs.getInt(keys::Music, 0);
  tempValueofGraphics = gfxValue;
}

void GameSettingsManager::onDestroy() {
  releaseInstance();
}

// Sound and music come back on whenever a settings panel comes up; Cancel can undo that.
void GameSettingsManager::start() {
  PrefStore& prefs = engine().prefs();
  // Both are written before CheckSettings() so that it reads the zeros and switches both sources
  // on.
  prefs.setInt(keys::Music, 0);
  prefs.setInt(keys::Sound, 0);
  CheckSettings();
  Log::info("Music :" + std::to_string(prefs.getInt(keys::Music)));
  Log::info("Sound :" + std::to_string(prefs.getInt(keys::Sound)));
  tempValueofGraphics = 0;
}

// Checked every frame, so a step needs no button code of its own: 0 disables the left arrow, 1
// enables both, 2 disables the right one.
void GameSettingsManager::update() { SetLeftRightButtonsOfGfx(tempValueofGraphics, 0, 2); }

void GameSettingsManager::click() {
  if (musicAudioSource) musicAudioSource->play();
}

void GameSettingsManager::applyControls(int controls) {
  // Cleared before the index is checked, so an unknown scheme leaves no highlight lit. With 2, all
  // four go off, the joystick becomes the current controller and highlight 2 comes on.
  deactivateAll(controlsGlow);
  const int value = controllerValue(controls);
  if (value < 0) return;
  vehicle::ControllerSettings::current().mobileController = static_cast<vehicle::MobileController>(value);
  activateAt(controlsGlow, controls, true);
}

// 0 switches on (highlight 0, source active), 1 switches off; anything else only clears the
// highlights.
void GameSettingsManager::applyToggle(const std::vector<Object*>& glow, AudioSource* source, int value) {
  deactivateAll(glow);
  if (value != 0 && value != 1) return;
  activateAt(glow, value, true);
  setSourceActive(source, value == 0);
}

void GameSettingsManager::CheckSettings() {
  PrefStore& prefs = engine().prefs();
  applyControls(prefs.getInt(keys::Controls, 0));
  applyToggle(soundsGlow, soundAudioSource, prefs.getInt(keys::Sound, 0));
  applyToggle(musicglow, musicAudioSource, prefs.getInt(keys::Music, 0));
  // The label and quality level come from gfxValue, the value read in awake(), while the other
  // three settings are read from the preferences here.
  if (const char* label = qualityLabel(gfxValue); label && gfxText) gfxText->text = label;
  setQualityLevel(gfxValue);
}

// A number outside min to max matches no branch and leaves both buttons as they were.
void GameSettingsManager::SetLeftRightButtonsOfGfx(int number, int min, int max) {
  if (number > min && number < max) {
    setInteractable(leftGfxButton, true);
    setInteractable(rightGfxButton, true);
  } else if (number == min) {
    setInteractable(rightGfxButton, true);
    setInteractable(leftGfxButton, false);
  } else if (number == max) {
    setInteractable(leftGfxButton, true);
    setInteractable(rightGfxButton, false);
  }
}

// No clamping: the arrows' availability keeps the step within 0 to 2, and the quality level
// itself is clamped by the renderer.
void GameSettingsManager::stepGraphics(int delta) {
  click();
  tempValueofGraphics += delta;
  // From 1, a step of +1 shows "High", sets quality level 2 and stores 2. The arrows follow at the
  // next update().
  if (const char* label = qualityLabel(tempValueofGraphics); label && gfxText) gfxText->text = label;
  setQualityLevel(tempValueofGraphics);
  engine().prefs().setInt(keys::Graphics, tempValueofGraphics);
}

void GameSettingsManager::SetGfxRight() { stepGraphics(+1); }
void GameSettingsManager::SetGfxLeft() { stepGraphics(-1); }

void GameSettingsManager::SetSound(int _index) {
  click();
  // The index is already in its stored form, 0 for on and 1 for off, so the same number picks the
  // highlight and goes into the preferences.
  applyToggle(soundsGlow, soundAudioSource, _index);
  engine().prefs().setInt(keys::Sound, _index);
}

void GameSettingsManager::SetMusic(int _index) {
  click();
  applyToggle(musicglow, musicAudioSource, _index);
  engine().prefs().setInt(keys::Music, _index);
}

void GameSettingsManager::SetControls(int _index) {
  click();
  // Applied through the same helper as CheckSettings(), so a choice made now and one loaded later
  // give the same controller and highlight.
  applyControls(_index);
  engine().prefs().setInt(keys::Controls, _index);
}

// The values read at creation, before the start-time reset; nothing is re-applied until the
// keys are next applied.
void GameSettingsManager::CancelSettings() {
  click();
  PrefStore& prefs = engine().prefs();
  // No method here changes these four after awake(), so a second Cancel writes the same values
  // again.
  prefs.setInt(keys::Graphics, gfxValue);
  prefs.setInt(keys::Controls, controlsValue);
  prefs.setInt(keys::Sound, soundsValue);
  prefs.setInt(keys::Music, musicValue);
}
