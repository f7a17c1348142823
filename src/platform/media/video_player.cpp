/*
 * Plays a video against a clock that update() advances on the main thread. play() makes a fresh
 * decoder; update() holds the clock at 0 until a first picture is queued, starts the sound with
 * it, and from then on adds the frame time, takes the due picture and checks for the end. clock_
 * runs on across loops, and passStart_, taken from the picture shown, turns it into time within
 * the pass. finish() and onDisable() both halt through stop(), which destroys the decoder.
 */
#include "platform/media/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/image.h"
#include "platform/media/video_decoder.h"

namespace sp {
namespace {

bool deterministic() {
  if (!Engine::exists()) return true;
  const VideoSystem* v = Engine::current().system<VideoSystem>();
  return !v || !v->realTime();
}

// Null without an engine, so stopSound() in the destructor still works once the engine is gone.
AudioSystem* audio() { return Engine::exists() ? AudioSystem::find(Engine::current()) : nullptr; }

// The clip from offset seconds on; the clip itself from its start.
std::shared_ptr<const AudioClip> soundFrom(const std::shared_ptr<const AudioClip>& clip, double offset) {
  // Cuts to a whole sample frame before multiplying by the channels, so left and right never swap:
  // 0.5 s of 44100 Hz stereo gives 22050 * 2 = 44100.
  const size_t from = static_cast<size_t>(std::max(offset, 0.0) * clip->sampleRate) * static_cast<size_t>(clip->channels);
  if (from == 0) return clip;
  if (from >= clip->samples.size()) return nullptr;
  auto rest = std::make_shared<AudioClip>();
  rest->name = clip->name;
  rest->sampleRate = clip->sampleRate;
  rest->channels = clip->channels;
  rest->samples.assign(clip->samples.begin() + static_cast<std::ptrdiff_t>(from), clip->samples.end());
  return rest;
}

}  // namespace

// Black until the first picture: a surface showing the player looks like a screen that is off.
VideoPlayer::VideoPlayer() : texture_(std::make_shared<Texture>()) {
  texture_->name = "video";
  texture_->width = 1;
  texture_->height = 1;
  texture_->rgba = {0, 0, 0, 255};
}

VideoPlayer::~VideoPlayer() { stopSound(); }

void VideoPlayer::play() {
  stopSound();
  decoder_.reset();
  playing_ = true;
  ended_ = false;
  clockRunning_ = false;
  clock_ = 0.0;
  passStart_ = 0.0;
  frame_ = -1;
  frameCount_ = 0;
  length_ = 0.0;
  error_.clear();
  sound_.reset();
  resumeSound_ = false;
  // source and isLooping are read only here; changing them later takes effect at the next play().
  decoder_ = std::make_unique<VideoDecoder>(source, isLooping);
}

void VideoPlayer::stop() {
  stopSound();
  decoder_.reset();
  playing_ = false;
  clockRunning_ = false;
}

void VideoPlayer::onDisable() { stop(); }

double VideoPlayer::time() const {
  // The clock can pass the end of a pass before the next pass's first picture is taken: at 10.02
  // in a 10 s pass begun at 0 this gives 10.
  const double t = clock_ - passStart_;
  return length_ > 0.0 ? std::clamp(t, 0.0, length_) : std::max(t, 0.0);
}

bool VideoPlayer::hasSound() const { return sound_ != nullptr; }

void VideoPlayer::finish(const std::string& error) {
  if (!error.empty()) {
    error_ = error;
    Log::warning("VideoPlayer: cannot play " + source + ": " + error);
  }
  stop();
  ended_ = true;
}

void VideoPlayer::update() {
  if (!playing_ || !decoder_) return;
  const Time& t = engine().time();
  const bool wait = deterministic();
  if (!clockRunning_) {
    // The clock starts with the first picture, so opening the file costs no play time.
    decoder_->waitForPicture(wait);
    const VideoDecoder::Status s = decoder_->status();
    if (s.failed) return finish(s.error);
    if (!s.waiting) {
      if (s.finished) finish("no pictures");
      return;
    }
    clockRunning_ = true;
    sound_ = decoder_->sound();
    startSound(0.0);
  } else {
    clock_ += unscaledTime ? t.unscaledDeltaTime : t.deltaTime;
  }
  takeDuePicture(wait);
  const VideoDecoder::Status s = decoder_->status();
  length_ = s.length;
  // The count may be an estimate; showing picture 99 raises a count of 98 to 100.
  frameCount_ = std::max(s.frameCount, frame_ + 1);
  // A picture still queued holds off the end, even when the clock is past endStamp.
  if (s.finished && !s.waiting && clock_ + VideoDecoder::kDueSlack >= s.endStamp) {
    // The last picture stays on the texture and frame() stays at it.
    clock_ = std::max(passStart_ + length_, clock_);
    return finish({});
  }
  keepSoundInStep(t.timeScale);
}

void VideoPlayer::takeDuePicture(bool wait) {
  if (!decoder_->takeDue(clock_, wait, picture_)) return;
  // The first picture is no new pass: update() has already started its sound.
  const bool newPass = frame_ >= 0 && picture_.passStart != passStart_;
  Texture& tex = *texture_;
  tex.rgba.swap(picture_.rgba);  // the old pixels go back to the decoder with the next take
  tex.fill = picture_.fill;
  tex.width = picture_.width;
  tex.height = picture_.height;
  ++tex.version;
  frame_ = picture_.index;
  width_ = picture_.width;
  height_ = picture_.height;
  passStart_ = picture_.passStart;
  // Needs the new passStart_: with the clock at 10.03 and a pass begun at 10, the sound starts
  // 0.03 s in.
  if (newPass) startSound(time());
}

void VideoPlayer::startSound(double offset) {
  stopSound();
  AudioSystem* sys = audio();
  if (!sys || !sound_) return;
  if (auto clip = soundFrom(sound_, offset)) voice_ = sys->backend().play(clip, soundVolume(*sys), false);
}

float VideoPlayer::soundVolume(AudioSystem& sys) const {
  // Muting keeps the voice running at zero volume, so unmuting needs no restart to be in step.
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * sys.listenerVolume();
}

void VideoPlayer::keepSoundInStep(float timeScale) {
  AudioSystem* sys = audio();
  if (!sys || !sound_) return;
  // Sound plays at real speed only: it waits while scaled time runs at another speed.
  const bool inStep = unscaledTime || std::fabs(timeScale - 1.0f) < 0.01f;
  if (!inStep) {
    if (voice_) {
      stopSound();
      resumeSound_ = true;
    }
    return;
  }
  // Restarts at the video's present time, not where the sound stopped, because the clock may have
  // moved on at the other speed.
  if (resumeSound_) {
    resumeSound_ = false;
    startSound(time());
  }
  if (voice_) sys->backend().setVolume(voice_, soundVolume(*sys));
}

void VideoPlayer::stopSound() {
  if (!voice_) return;
  if (AudioSystem* sys = audio()) sys->backend().stop(voice_);
  voice_ = 0;
}

}  // namespace sp
