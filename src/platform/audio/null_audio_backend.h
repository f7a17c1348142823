#pragma once
// Plays nothing but keeps time: a voice is playing until its clip's length has passed (for ever
// when it loops), so headless runs and tests see the same "is playing" as a real device. It
// also remembers the latest plays, for tests to read.
#include <deque>
#include <string>
#include <unordered_map>

#include "platform/audio/audio_backend.h"

namespace sp {

class NullAudioBackend : public AudioBackend {
 public:
  struct Play {
    std::string clip;
    float volume;
    bool loop;
  };
  static constexpr size_t kHistory = 256;

  std::string_view name() const override { return "null"; }
  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override { voices_.erase(voice); }
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;
  bool isPlaying(VoiceId voice) const override { return voices_.contains(voice); }
  void update(float seconds) override;

  // Oldest first, at most kHistory.
  const std::deque<Play>& plays() const { return plays_; }
  float volume(VoiceId voice) const;
  float pitch(VoiceId voice) const;

 private:
  struct Voice {
    float remaining;
    float volume;
    bool loop;
    float pitch = 1.0f;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  std::deque<Play> plays_;
  VoiceId next_ = 1;
};

}  // namespace sp
