/*
 * Checks that the deferred backend holds back its opener until the second update or the first
 * play, whichever comes first, calls it once, and then passes calls on to the device it got.
 */
#include "platform/audio/deferred_audio_backend.h"

#include <gtest/gtest.h>

#include "platform/audio/null_audio_backend.h"

namespace sp {
namespace {

std::shared_ptr<const AudioClip> tone() {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "tone";
  clip->sampleRate = 1000;
  clip->channels = 1;
  clip->samples.assign(1000, 0);  // one second
  return clip;
}

// The opener captures this, so a Counted has to stay where it was built: a copy or move would
// leave it counting in the old object.
struct Counted {
  int opens = 0;
  DeferredAudioBackend backend{[this]() -> std::unique_ptr<AudioBackend> {
    ++opens;
    return std::make_unique<NullAudioBackend>();
  }};
};

TEST(DeferredAudioBackend, OpensAtTheSecondFrameOnceAndPassesEverythingOn) {
  Counted c;
  EXPECT_FALSE(c.backend.isPlaying(1));
  c.backend.stop(1);  // nothing to stop yet, and no reason to open
  c.backend.setVolume(1, 0.5f);
  c.backend.update(1.0f / 60);
  EXPECT_EQ(c.opens, 0);
  EXPECT_EQ(c.backend.name(), "deferred");
  c.backend.update(1.0f / 60);
  EXPECT_EQ(c.opens, 1);
  ASSERT_NE(c.backend.device(), nullptr);
  EXPECT_EQ(c.backend.name(), "null");

  const VoiceId v = c.backend.play(tone(), 0.7f, false);
  ASSERT_NE(v, 0);
  EXPECT_TRUE(c.backend.isPlaying(v));
  c.backend.setVolume(v, 0.25f);
  EXPECT_FLOAT_EQ(static_cast<NullAudioBackend*>(c.backend.device())->volume(v), 0.25f);
  // One step of 2 s goes past the end of the 1 s tone (1000 samples at 1000 Hz).
  c.backend.update(2.0f);  // the device keeps the time
  EXPECT_FALSE(c.backend.isPlaying(v));
  EXPECT_EQ(c.opens, 1);
}

TEST(DeferredAudioBackend, TheFirstSoundOpensTheDeviceAtOnce) {
  Counted c;
  const VoiceId v = c.backend.play(tone(), 1.0f, true);
  EXPECT_EQ(c.opens, 1);
  EXPECT_TRUE(c.backend.isPlaying(v));
  c.backend.update(1.0f / 60);
  c.backend.update(1.0f / 60);
  EXPECT_EQ(c.opens, 1);
}

TEST(DeferredAudioBackend, NoDeviceFromTheOpenerPlaysSilently) {
  // The opener hands back a null pointer; the backend then falls back to a null device, so play
  // still gives a voice other than 0.
  DeferredAudioBackend backend{[] { return std::unique_ptr<AudioBackend>(); }};
  EXPECT_NE(backend.play(tone(), 1.0f, false), 0);
  EXPECT_EQ(backend.name(), "null");
}

}  // namespace
}  // namespace sp
