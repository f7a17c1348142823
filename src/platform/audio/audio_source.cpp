/*
 * Ties a component's life to voices on the installed system's backend. play() starts a voice and
 * registers the source with the system, and stop() undoes both and clears voice_. Disabling,
 * destroying and the destructor all go through stop(), which does nothing when voice_ is already
 * 0.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sp {
namespace {

struct SilenceReported {
  bool done = false;
};

AudioSystem* audio() {
  // A source may be destroyed after its engine, and its destructor still comes through here.
  if (!Engine::exists()) return nullptr;
  Engine& engine = Engine::current();
  AudioSystem* s = AudioSystem::find(engine);
  bool& warned = engine.local<SilenceReported>().done;
  if (!s && !warned) {
    warned = true;
    Log::warning("Audio: no AudioSystem installed, sounds are silent");
  }
  return s;
}

}  // namespace

AudioSource::~AudioSource() { stop(); }

void AudioSource::play() {
  if (!clip || gone_ || !enabled() || !object().activeInHierarchy()) return;
  AudioSystem* sys = audio();
  if (!sys) return;
  // Must come before voice_ is overwritten, or an old loop would play on with nothing holding its
  // id.
  stop();
  voice_ = sys->backend().play(clip, effectiveVolume(sys->listenerVolume()), loop);
  ++playCount_;
  if (!voice_) return;
  if (loop) sys->backend().setPitch(voice_, effectivePitch());
  sys->track(this);
}

void AudioSource::stop() {
  if (!voice_) return;
  if (AudioSystem* sys = audio()) {
    sys->backend().stop(voice_);
    sys->untrack(this);
  }
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (!voice_) return false;
  AudioSystem* sys = audio();
  // A one-shot can end by itself while voice_ is still set, so the backend decides.
  return sys && sys->backend().isPlaying(voice_);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  stop();
  gone_ = true;
}

float AudioSource::effectiveVolume(float listenerVolume) const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * listenerVolume;
}

// Clamping would let NaN through, so non-finite pitches become 1; a pitch of 10 becomes 4.
float AudioSource::effectivePitch() const { return std::isfinite(pitch) ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f; }

float AudioListener::volume() {
  AudioSystem* sys = audio();
  return sys ? sys->listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
  if (AudioSystem* sys = audio()) sys->setListenerVolume(volume);
}

}  // namespace sp
