#pragma once
// The engine system for sound: owns the backend, the listener volume (which scales every
// source) and the clips loaded from assets/. Once a frame it keeps the backend's clock and
// the playing voices' volumes and pitches up to date.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/system.h"

namespace sp {

class AudioSource;

class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // The installed system, or nullptr: without one every source stays silent.
  static AudioSystem* find(Engine& engine);

  AudioBackend& backend() { return *backend_; }
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float volume);

  // A clip from the asset folder ("sounds/click.wav"), decoded once and shared. nullptr, with a
  // log line, when it cannot be read.
  std::shared_ptr<const AudioClip> clip(std::string_view assetPath);

  void advance(Engine& engine) override;

  // The sources with a voice playing now, in the order they started.
  const std::vector<AudioSource*>& playingSources() const { return playing_; }

 private:
  friend class AudioSource;
  void track(AudioSource* source);
  void untrack(AudioSource* source);
  void refreshVoices();

  std::unique_ptr<AudioBackend> backend_;
  float listenerVolume_ = 1.0f;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::vector<AudioSource*> playing_;
};

}  // namespace sp
