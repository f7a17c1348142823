/*
 * Simulates playback by counting down seconds per voice. play() stores the clip's length, update()
 * takes the elapsed time off it, and a voice stays in the map just as long as it counts as
 * playing.
 */
#include "platform/audio/null_audio_backend.h"

#include <iterator>

namespace sp {

VoiceId NullAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  const VoiceId id = next_++;
  voices_[id] = Voice{clip->length(), volume, loop};
  plays_.push_back({clip->name, volume, loop});
  if (plays_.size() > kHistory) plays_.pop_front();
  return id;
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::setPitch(VoiceId voice, float pitch) {
  // Pitch is kept for loops alone, so it does not change when a one-shot ends.
  if (auto it = voices_.find(voice); it != voices_.end() && it->second.loop) it->second.pitch = pitch;
}

float NullAudioBackend::pitch(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 1.0f : it->second.pitch;
}

float NullAudioBackend::volume(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

void NullAudioBackend::update(float seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.loop) v.remaining -= seconds;
    // erase() returns the next iterator, so removing a voice does not break the walk.
    it = !v.loop && v.remaining <= 0.0f ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace sp
