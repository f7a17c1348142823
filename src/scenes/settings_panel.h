#pragma once
// The settings panel that the main menu, the level selection and the gameplay pause menu open:
// graphics quality, sound, music and the four control schemes, driven by GameSettingsManager.
//
//   "Settings" (panel root, inactive; holds the manager, which comes up when first shown)
//     "Body" / "Graphics" ("Left", "Value", "Right"), "Sound" and "Music" ("On", "Off"),
//              "Controls" / "Buttons", "Wheel", "Joystick", "Tilt"; "Cancel", "Ok"
//   "SettingsSounds" / "Click", "Effects" (outside the panel, so closing it never cuts a click)
//
// Ok and Cancel hide the panel (Cancel first restores the stored values); the screen adds its
// own "panel closed" operation to both, and shows the panel from its settings button.
namespace sp {
class Button;
class Component;
class Object;
class Scene;
}  // namespace sp
class GameSettingsManager;

namespace scenes {

struct SettingsPanel {
  sp::Object& root;
  sp::Object& body;
  GameSettingsManager& manager;
  sp::Button& ok;
  sp::Button& cancel;
};

// Under the given canvas (drawn above what was placed before it), or on a canvas of its own
// (sort order 10) when canvas is nullptr.
SettingsPanel addSettingsPanel(sp::Scene& scene, sp::Object* canvas);

// The menus' wiring: opener shows the panel and calls owner's SettignsPanelTrue; Ok and Cancel
// call its SettignsPanelFalse.
void openSettingsWith(const SettingsPanel& panel, sp::Button& opener, sp::Component& owner);

}  // namespace scenes
