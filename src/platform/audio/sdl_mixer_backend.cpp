/*
 * Plays clips by converting each to the device's format, wrapping the result in a chunk and
 * starting it on a free channel. play() writes the new voice id into that channel's slot of
 * channelVoice_, and later calls search the table to get from the id back to the channel. The
 * chunk cache is keyed by clip address and holds the clip as well as its PCM, so entries leave
 * only when update() runs or the backend is destroyed. Looping voices also use the channel's
 * Resampler, which is shared with the audio thread.
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/loop_resampler.h"
#include "platform/audio/mixer_library.h"
#include "platform/core/log.h"

namespace sp {

namespace {
// open() has found SDL_mixer before any backend exists.
const mixer::Api& mix() {
  std::string unused;
  return *mixer::api(unused);
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& error) {
  std::string why;
  if (!mixer::api(why)) {
    error = "no SDL_mixer: " + why;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  if (mix().Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may have settled on other values than those requested, so conversions go by what
  // Mix_QuerySpec reports.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  mix().Mix_QuerySpec(&rate, &format, &channels);
  mix().Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(rate, format, channels));
}

// Slots start at 0, which marks a channel without a voice; real ids start at 1.
SdlMixerBackend::SdlMixerBackend(int rate, uint16_t format, int channels)
    : rate_(rate), format_(format), deviceChannels_(channels), channelVoice_(kChannels, 0) {}

SdlMixerBackend::~SdlMixerBackend() {
  // Channels stop first, as they may still be reading the chunks. Mix_FreeChunk leaves the sample
  // memory alone, since it belongs to c.pcm and goes with chunks_ after this body.
  mix().Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) mix().Mix_FreeChunk(c.chunk);
  mix().Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                        static_cast<Uint8>(deviceChannels_), rate_) < 0) {
    Log::warning("Audio: cannot convert " + clip->name + ": " + SDL_GetError());
    return nullptr;
  }
  const size_t bytes = clip->samples.size() * sizeof(int16_t);
  Converted& c = chunks_[clip.get()];
  // Holding the clip keeps its address from being reused by another clip while it serves as the
  // key.
  c.clip = clip;
  // SDL converts in place, so the buffer needs room for the largest stage. 1,000 mono samples are
  // 2,000 bytes; going to stereo at the same rate and format takes 4,000.
  c.pcm.resize(bytes * static_cast<size_t>(cvt.len_mult));
  std::memcpy(c.pcm.data(), clip->samples.data(), bytes);
  cvt.buf = c.pcm.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed) {
    if (SDL_ConvertAudio(&cvt) < 0) {
      Log::warning("Audio: cannot convert " + clip->name + ": " + SDL_GetError());
      chunks_.erase(clip.get());
      return nullptr;
    }
    c.pcm.resize(static_cast<size_t>(cvt.len_cvt));  // shrinks in place: the chunk points into it
  } else {
    c.pcm.resize(bytes);
  }
  c.chunk = mix().Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
  // Copied out because the erase below destroys the entry that c refers to.
  Mix_Chunk* chunk = c.chunk;
  if (!chunk) {
    Log::warning("Audio: cannot load " + clip->name + ": " + Mix_GetError());
    chunks_.erase(clip.get());
  }
  return chunk;
}

VoiceId SdlMixerBackend::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip || clip->samples.empty()) return 0;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return 0;
  // The first -1 picks a free channel, the loop count -1 repeats without end, and the last -1 sets
  // no time limit.
  const int channel = mix().Mix_PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (channel < 0 || channel >= kChannels) {
    Log::warning("Audio: no free channel for " + clip->name);
    return 0;
  }
  const VoiceId id = next_++;
  // Overwriting the slot retires the voice that played here before: its id no longer finds a
  // channel.
  channelVoice_[static_cast<size_t>(channel)] = id;
  // A channel keeps its last volume, so each play sets its own. With MIX_MAX_VOLUME at 128, 0.5
  // becomes 64.
  mix().Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // Loops get a resampler (effects end with the play, so each play registers its own). The
  // effect writes 16-bit samples, so on a device of another format loops keep their pitch.
  if (loop && format_ == AUDIO_S16SYS) {
    Resampler& r = resamplers_[static_cast<size_t>(channel)];
    r.pcm = reinterpret_cast<const int16_t*>(chunk->abuf);
    // In stereo a frame is 4 bytes, so 176,400 bytes make 44,100 frames.
    r.frames = chunk->alen / (sizeof(int16_t) * static_cast<size_t>(deviceChannels_));
    r.channels = deviceChannels_;
    r.position = 0.0;
    r.pitch.store(1.0f);
    if (r.frames > 1 && mix().Mix_RegisterEffect(channel, &SdlMixerBackend::resample, nullptr, &r) == 0)
      Log::warning(std::string("Audio: no pitch for ") + clip->name + ": " + Mix_GetError());
  }
  return id;
}

// Runs on the audio thread: fills the channel's buffer from the loop at the current pitch.
void SdlMixerBackend::resample(int, void* stream, int bytes, void* resampler) {
  Resampler& r = *static_cast<Resampler*>(resampler);
  const size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * static_cast<size_t>(r.channels));
  // Relaxed order is enough: the pitch is a lone value and no other data is published through it.
  resampleLoop(r.pcm, r.frames, r.channels, r.position, r.pitch.load(std::memory_order_relaxed),
               static_cast<int16_t*>(stream), frames);
}

// On a voice that is not a loop the value is stored but no effect reads it.
void SdlMixerBackend::setPitch(VoiceId voice, float pitch) {
  const int channel = channelOf(voice);
  if (channel >= 0) resamplers_[static_cast<size_t>(channel)].pitch.store(pitch, std::memory_order_relaxed);
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
  // Must come before the search, because 0 would match the first unused slot.
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlMixerBackend::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  mix().Mix_HaltChannel(channel);
  channelVoice_[static_cast<size_t>(channel)] = 0;
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) mix().Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// A voice that ended by itself keeps its slot until the channel is reused, so the mixer is asked
// as well.
bool SdlMixerBackend::isPlaying(VoiceId voice) const {
  const int channel = channelOf(voice);
  return channel >= 0 && mix().Mix_Playing(channel) != 0;
}

void SdlMixerBackend::update(float) {
  std::erase_if(chunks_, [](const auto& entry) {
    const Converted& c = entry.second;
    // A count of 1 means the cache is the last holder. The channels are checked next, since
    // freeing a chunk cuts off the sound playing it. Mix_GetChunk can still name a chunk that has
    // finished, hence the Mix_Playing test.
    if (c.clip.use_count() > 1) return false;
    for (int channel = 0; channel < kChannels; ++channel)
      if (mix().Mix_Playing(channel) && mix().Mix_GetChunk(channel) == c.chunk) return false;
    mix().Mix_FreeChunk(c.chunk);
    return true;
  });
}

}  // namespace sp
