#pragma once
// The sound device through SDL_mixer: each voice takes a mixer channel. Clips are converted to
// the device's format once, on their first play, and kept while anyone else holds the clip or
// a channel plays it (a video's sound, decoded for one playing, is let go after it). A looping
// voice is resampled on its channel by a mixer effect, so its pitch can follow the game.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

namespace sp {

class SdlMixerBackend : public AudioBackend {
 public:
  static constexpr int kChannels = 32;

  // Opens the device; nullptr with the reason in error when there is none (then use the null
  // backend). SDL_AUDIODRIVER=dummy gives a silent device on machines without a sound card.
  static std::unique_ptr<SdlMixerBackend> open(std::string& error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view name() const override { return "sdl-mixer"; }
  VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;
  bool isPlaying(VoiceId voice) const override;
  void update(float seconds) override;

 private:
  SdlMixerBackend(int rate, uint16_t format, int channels);
  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    std::vector<uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  // What a channel's resampling effect reads; the pitch is written by the game thread and
  // read by the audio thread, the rest only before the effect is registered.
  struct Resampler {
    const int16_t* pcm = nullptr;
    size_t frames = 0;
    int channels = 0;
    double position = 0.0;
    std::atomic<float> pitch{1.0f};
  };
  static void resample(int channel, void* stream, int bytes, void* resampler);
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  int channelOf(VoiceId voice) const;

  int rate_;
  uint16_t format_;
  int deviceChannels_;
  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::vector<VoiceId> channelVoice_;
  std::array<Resampler, kChannels> resamplers_;
  VoiceId next_ = 1;
};

}  // namespace sp
