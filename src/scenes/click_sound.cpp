/*
 * Builds sound objects under a parent that the caller supplies, and looks up their clips while
 * doing so. The lookup happens once, at build time: nothing here fills in a source later, so the
 * audio system has to be installed before a screen is built.
 */
#include "scenes/click_sound.h"

#include "game/gameplay/PayoutSound.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

using namespace sp;

namespace scenes {
namespace {
// Null when there is no engine or no audio system; engine() is called only after exists() says
// yes.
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

AudioSource& addMenuSounds(Object& parent, Mood mood) {
  AudioSource& click = addClickSound(parent);
  AudioSource& music = click.object().addComponent<AudioSource>();
  music.clip = clipOf(mood == Mood::Drive ? "sounds/drive_music.wav" : "sounds/menu_music.wav");
  // Unlike the click, the music keeps the default playOnAwake.
  music.loop = true;
  music.volume = mood == Mood::Drive ? 0.35f : 0.5f;  // under the engine while driving
  return click;
}

void addPayoutSound(Object& parent) {
  Object& o = parent.createChild("PayoutSound");
  AudioSource& coin = o.addComponent<AudioSource>();
  coin.clip = clipOf("sounds/coin.wav");
  coin.playOnAwake = false;
  o.addComponent<PayoutSound>().coin = &coin;
}

}  // namespace scenes
