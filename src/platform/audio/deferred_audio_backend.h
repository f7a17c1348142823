#pragma once
// A sound device opened when it is first wanted rather than at start-up: opening one can take a
// tenth of a second (a sound server to reach, ALSA's configuration to read), which the first
// frame should not wait for. It opens at the first sound, or at the second frame's update at
// the latest, and then passes everything to the device it opened.
#include <functional>
#include <memory>

#include "platform/audio/audio_backend.h"

namespace sp {

class DeferredAudioBackend final : public AudioBackend {
 public:
  // Called once; returns the backend to play through (a null one when there is no device).
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;
  explicit DeferredAudioBackend(Opener open);

  std::string_view name() const override;
  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;
  bool isPlaying(VoiceId voice) const override;
  void update(float seconds) override;

  // The device, once opened; nullptr before.
  AudioBackend* device() const { return device_.get(); }

 private:
  AudioBackend& openDevice();

  Opener open_;
  std::unique_ptr<AudioBackend> device_;
  int updates_ = 0;
};

}  // namespace sp
