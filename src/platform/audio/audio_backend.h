#pragma once
// Where sounds are played: the SDL_mixer device, or the null backend of headless runs. A voice
// is one playing of one clip; 0 names no voice.
#include <memory>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace sp {

using VoiceId = int;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // Starts the clip from its beginning; returns 0 when no voice could be started.
  virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  // volume 0..1, everything that scales it (mute, listener) already applied.
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // Playback speed of a looping voice (1 = as recorded; higher is faster and higher in pitch).
  // One-shot voices always play as recorded, so their length stays the clip's.
  virtual void setPitch(VoiceId voice, float pitch) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Once a frame, with real (unscaled) seconds: sound plays at real speed whatever the time scale.
  virtual void update(float /*seconds*/) {}
};

}  // namespace sp
