#pragma once
// Sound objects that screens place: the button click and the menu's music loop. The clips come
// from the installed audio system; without one the sources stay silent.
#include <string>

namespace sp {
class AudioSource;
class Object;
}  // namespace sp

namespace scenes {

// A child "ButtonClick" (or the given name) with a click source that plays only when asked.
sp::AudioSource& addClickSound(sp::Object& parent, std::string name = "ButtonClick");
// The menus' click, with the menu music looping on the same object: the screen switches that
// object with "Music", so the click and the music go on and off together.
sp::AudioSource& addMenuSounds(sp::Object& parent);

}  // namespace scenes
