/*
 * Drives the backend once a frame and keeps the list of sources that have a voice. advance() moves
 * the backend's clock first, then drops the sources whose voice has ended, and only then refreshes
 * the rest. Sources add and remove themselves through track() and untrack().
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sp {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  // A source may outlive the system: with voice_ at 0 its later stop() returns at once instead of
  // calling a backend that is gone.
  for (AudioSource* s : playing_) s->voice_ = 0;
}

AudioSystem* AudioSystem::find(Engine& engine) { return engine.system<AudioSystem>(); }

void AudioSystem::setListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  refreshVoices();
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view assetPath) {
  std::string key(assetPath);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  std::string error;
  auto clip = loadAudioClip(std::filesystem::path(SKYPARK_ASSET_DIR) / key, error);
  if (!clip) Log::warning("Audio: " + error);
  // A failure is remembered too, so a missing file is reported once.
  clips_.emplace(std::move(key), clip);
  return clip;
}

void AudioSystem::advance(Engine& engine) {
  backend_->update(engine.time().unscaledDeltaTime);
  std::erase_if(playing_, [this](AudioSource* s) {
    if (backend_->isPlaying(s->voice_)) return false;
    // The source must forget the voice together with the list entry, so that voice() reports 0
    // after a natural end.
    s->voice_ = 0;
    return true;
  });
  refreshVoices();
}

void AudioSystem::refreshVoices() {
  for (AudioSource* s : playing_) {
    backend_->setVolume(s->voice_, s->effectiveVolume(listenerVolume_));
    if (s->loop) backend_->setPitch(s->voice_, s->effectivePitch());
  }
}

void AudioSystem::track(AudioSource* source) {
  if (std::find(playing_.begin(), playing_.end(), source) == playing_.end()) playing_.push_back(source);
}

void AudioSystem::untrack(AudioSource* source) { std::erase(playing_, source); }

}  // namespace sp
