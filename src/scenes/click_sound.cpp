#include "scenes/click_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

using namespace sp;

namespace scenes {
namespace {
std::shared_ptr<const AudioClip> clipOf(const char* asset) {
  AudioSystem* audio = Engine::exists() ? AudioSystem::find(engine()) : nullptr;
  return audio ? audio->clip(asset) : nullptr;
}
}  // namespace

AudioSource& addClickSound(Object& parent, std::string name) {
  AudioSource& click = parent.createChild(std::move(name)).addComponent<AudioSource>();
  click.clip = clipOf("sounds/click.wav");
  click.playOnAwake = false;
  return click;
}

AudioSource& addMenuSounds(Object& parent) {
  AudioSource& click = addClickSound(parent);
  AudioSource& music = click.object().addComponent<AudioSource>();
  music.clip = clipOf("sounds/menu_music.wav");
  music.loop = true;
  music.volume = 0.5f;
  return click;
}

}  // namespace scenes
