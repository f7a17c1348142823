/*
 * Forwards calls to a device that openDevice() creates on demand. Only play() and update() can
 * open it; the other calls have no effect before then.
 */
#include "platform/audio/deferred_audio_backend.h"

#include "platform/audio/null_audio_backend.h"

namespace sp {

DeferredAudioBackend::DeferredAudioBackend(Opener open) : open_(std::move(open)) {}

AudioBackend& DeferredAudioBackend::openDevice() {
  if (!device_) {
    device_ = open_();
    // The null backend guarantees a device to return, and keeps a failed opening from being tried
    // again at every sound.
    if (!device_) device_ = std::make_unique<NullAudioBackend>();
    open_ = nullptr;
  }
  return *device_;
}

std::string_view DeferredAudioBackend::name() const { return device_ ? device_->name() : "deferred"; }

VoiceId DeferredAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  return openDevice().play(clip, volume, loop);
}

// No voice exists before the device does, so these wait for nothing.
void DeferredAudioBackend::stop(VoiceId voice) {
  if (device_) device_->stop(voice);
}
void DeferredAudioBackend::setVolume(VoiceId voice, float volume) {
  if (device_) device_->setVolume(voice, volume);
}
void DeferredAudioBackend::setPitch(VoiceId voice, float pitch) {
  if (device_) device_->setPitch(voice, pitch);
}
bool DeferredAudioBackend::isPlaying(VoiceId voice) const { return device_ && device_->isPlaying(voice); }

void DeferredAudioBackend::update(float seconds) {
  // The first update counts to 1 and returns, the second reaches 2 and opens the device. Once a
  // device exists the count is no longer touched.
  if (!device_ && ++updates_ < 2) return;  // the first frame goes out without the device
  openDevice().update(seconds);
}

}  // namespace sp
