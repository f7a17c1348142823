#pragma once
// The conventions every screen shares (menus, garage, HUD, results): null-safe showing and
// hiding, the punch that opens a panel, the button-click sound that follows the "Music" key,
// and the paused time scale.
#include <string>

namespace sp {
class AudioSource;
class Object;
}  // namespace sp

namespace menu {

// The time scale of a paused run (pause menu, exit dialog, failed panel): not quite stopped.
inline constexpr float kPausedTimeScale = 0.001f;

// Shows or hides o; nothing when the scene left it unset.
void setActive(sp::Object* o, bool active);

// Punch-scales the panel's first child (its card) by 1.5 on x and y over one second.
void punchOpen(sp::Object* panel);

// The click-sound object is active exactly while music is 0; then it also logs "Music :0".
void applyMusic(sp::AudioSource* click, int music);
void playClick(sp::AudioSource* click);

}  // namespace menu
