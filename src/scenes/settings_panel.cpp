/*
 * Builds the settings panel and hands its widgets to a GameSettingsManager on the panel root.
 * Selectors, toggles and control tiles report clicks to the manager as named operations, some with
 * a number, and the manager holds the matching glow objects in lists whose order follows those
 * numbers. A screen then calls openSettingsWith to connect its opener and to be told when the
 * panel opens and closes.
 */
#include "scenes/settings_panel.h"

#include <array>

#include "game/settings/GameSettingsManager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/focus_marks.h"
#include "scenes/click_sound.h"
#include "scenes/kit/ui_kit.h"

using namespace sp;

namespace scenes {
namespace {

constexpr Vec2 kCard{1400.0f, 880.0f};
constexpr float kRowWidth = 1240.0f;
constexpr float kRowHeight = 100.0f;

// A scheme's position in the table is the number passed to SetControls, so reordering the entries
// changes what each tile selects.
struct Scheme {
  const char* name;
  kit::Icon icon;
  const char* caption;
};
// In "Controls" order: touch buttons, steering wheel, joystick, tilt.
constexpr std::array<Scheme, 4> kSchemes{{{"Buttons", kit::Icon::Arrows, "BUTTONS"},
                                          {"Wheel", kit::Icon::SteeringWheel, "WHEEL"},
                                          {"Joystick", kit::Icon::Joystick, "JOYSTICK"},
                                          {"Tilt", kit::Icon::Tilt, "TILT"}}};

// Rows hang from the card's top edge (the anchor is also the pivot).
kit::Place row(float top) { return {kit::anchor::kTop, {0.0f, -top}, {kRowWidth, kRowHeight}}; }

// On passes 0 and off passes 1, the reverse of a usual flag. The glow list keeps the same order,
// so the number passed is also the index of its glow.
void bindToggle(kit::ToggleRow& r, GameSettingsManager& m, const char* op, std::vector<Object*>& glow) {
  r.on.bind(m, op, {0});
  r.off.bind(m, op, {1});
  glow = {&r.onGlow, &r.offGlow};
}

}  // namespace

SettingsPanel addSettingsPanel(Scene& scene, Object* parent) {
  Object& canvas = parent ? *parent : kit::canvas(scene, "SettingsCanvas", 10);
  // The sounds sit on the canvas and not in the panel, so they stay active when the panel is
  // hidden.
  Object& sounds = kit::stretched(canvas, "SettingsSounds");
  AudioSource& click = addClickSound(sounds, "Click");
  // Stands for the screen's sound effects: the panel only switches it on and off.
  AudioSource& effects = sounds.createChild("Effects").addComponent<AudioSource>();
  effects.playOnAwake = false;

  kit::Panel p = kit::panel(canvas, "Settings", "SETTINGS", kCard);
  auto& m = p.root.addComponent<GameSettingsManager>();
  m.musicAudioSource = &click;
  m.soundAudioSource = &effects;

  // Rows start at 90, 205 and 320 and are 100 high, which leaves 15 between them; the last ends at
  // 420, above the controls at 445.
  kit::SelectorRow gfx = kit::selectorRow(p.body, "Graphics", "GRAPHICS", row(90.0f), "Low");
  m.gfxText = &gfx.value;
  m.leftGfxButton = &gfx.left;
  m.rightGfxButton = &gfx.right;
  gfx.left.bind(m, "SetGfxLeft");
  gfx.right.bind(m, "SetGfxRight");

  kit::ToggleRow sound = kit::toggleRow(p.body, "Sound", "SOUND", row(205.0f));
  bindToggle(sound, m, "SetSound", m.soundsGlow);
  kit::ToggleRow music = kit::toggleRow(p.body, "Music", "MUSIC", row(320.0f));
  bindToggle(music, m, "SetMusic", m.musicglow);

  Object& controls = kit::element(p.body, "Controls", {kit::anchor::kTop, {0.0f, -445.0f}, {kRowWidth, 220.0f}});
  kit::label(controls, "Label", "CONTROLS", {kit::anchor::kTop, {0.0f, 0.0f}, {kRowWidth, 45.0f}}, kit::type::kCaption,
             kit::palette::kTextMuted, TextAnchor::MiddleCenter, true);
  for (size_t i = 0; i < kSchemes.size(); ++i) {
    // Four tiles centred on zero, 250 apart: x is -375, -125, 125 and 375. At 190 wide they leave
    // gaps of 60.
    const float x = (static_cast<float>(i) - 1.5f) * 250.0f;
    kit::Choice tile = kit::choiceTile(controls, kSchemes[i].name, kSchemes[i].icon, kSchemes[i].caption,
                                       {kit::anchor::kBottom, {x, 0.0f}, {190.0f, 170.0f}});
    tile.button.bind(m, "SetControls", {static_cast<int>(i)});
    // Pushed in table order, so that index i matches the number bound above.
    m.controlsGlow.push_back(&tile.glow);
  }

  Button& cancel = kit::button(p.body, "Cancel", "CANCEL", {kit::anchor::kBottom, {-230.0f, 40.0f}, {400.0f, 110.0f}},
                               kit::Tone::Cancel);
  // CANCEL calls the manager as well as hiding the panel. OK only hides it, so the manager gets no
  // call that confirms the choices.
  cancel.bind(m, "CancelSettings");
  cancel.bindSetActive(p.root, false);
  Button& ok = kit::button(p.body, "Ok", "OK", {kit::anchor::kBottom, {230.0f, 40.0f}, {400.0f, 110.0f}},
                           kit::Tone::Confirm);
  ok.bindSetActive(p.root, false);
  ok.object().addComponent<DefaultFocus>();
  return {p.root, p.body, m, ok, cancel};
}

// Adds the owner's operations to buttons that already hide the panel. The operation names are
// matched as spelled here, so change them together with the owner's. A second call with the same
// owner would bind its closing operation to OK and CANCEL twice.
void openSettingsWith(const SettingsPanel& panel, Button& opener, Component& owner) {
  opener.bindSetActive(panel.root, true);
  opener.bind(owner, "SettignsPanelTrue");
  panel.ok.bind(owner, "SettignsPanelFalse");
  panel.cancel.bind(owner, "SettignsPanelFalse");
}

}  // namespace scenes
