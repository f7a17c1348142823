#pragma once
// Sound objects that screens place: the button click and the music loops. The clips come
// from the installed audio system; without one the sources stay silent.
#include <string>

namespace sp {
class AudioSource;
class Object;
}  // namespace sp

namespace scenes {

// A child "ButtonClick" (or the given name) with a click source that plays only when asked.
sp::AudioSource& addClickSound(sp::Object& parent, std::string name = "ButtonClick");
// The music loops, one per mood: the calm one of the menus and the livelier one of the levels.
enum class Mood { Menu, Drive };
// The screen's click, with the mood's music looping on the same object: the screen switches
// that object with "Music", so the click and the music go on and off together.
sp::AudioSource& addMenuSounds(sp::Object& parent, Mood mood = Mood::Menu);
// A child "PayoutSound" that rings the coin sound whenever the coin total grows.
void addPayoutSound(sp::Object& parent);

}  // namespace scenes
