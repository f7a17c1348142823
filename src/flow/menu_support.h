#pragma once
// Small pieces the menu screens share: the punch that opens a panel, and the button-click sound
// that follows the "Music" key.
namespace sp {
class AudioSource;
class Object;
}  // namespace sp

namespace menu {

// Punch-scales the panel's first child (its card) by 1.5 on x and y over one second.
void punchOpen(sp::Object* panel);

// The click-sound object is active exactly while music is 0; then it also logs "Music :0".
void applyMusic(sp::AudioSource* click, int music);
void playClick(sp::AudioSource* click);

// The watch-video offer's request: online, it clears the other reward flags so the video pays
// the plain free-coins reward, closes the offer and asks the ad facade for the video; offline it
// shows "No Internet" and closes the offer.
void requestFreeCoins(sp::Object* offerPanel);

}  // namespace menu
