// The real mixer on SDL's dummy driver: no sound card needed, but real time passes.
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/mixer_library.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

namespace sp {
namespace {

// SDL_mixer is opened at run time: every function is found, and a missing library is a reason.
TEST(MixerLibrary, OpensWithEveryFunctionOrSaysWhatIsMissing) {
  mixer::Api api;
  std::string error;
  ASSERT_TRUE(mixer::open(mixer::kSoname, api, error)) << error;
#define SP_EXPECT_FOUND(fn) EXPECT_NE(api.fn, nullptr) << #fn;
  SP_MIXER_FUNCTIONS(SP_EXPECT_FOUND)
#undef SP_EXPECT_FOUND
  EXPECT_FALSE(mixer::open("libskypark-no-mixer.so.0", api, error));
  EXPECT_NE(error.find("libskypark-no-mixer.so.0"), std::string::npos) << error;
}

TEST(SdlMixerBackend, PlaysStopsAndLoopsOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlMixerBackend::open(error);
  if (!backend) GTEST_SKIP() << error;
  auto clip = loadAudioClip(std::filesystem::path(SKYPARK_ASSET_DIR) / "sounds/click.wav", error);
  ASSERT_TRUE(clip) << error;

  const VoiceId once = backend->play(clip, 1.0f, false);
  const VoiceId looped = backend->play(clip, 0.5f, true);
  ASSERT_NE(once, 0);
  ASSERT_NE(looped, 0);
  EXPECT_NE(once, looped);
  EXPECT_TRUE(backend->isPlaying(once));
  // The 60 ms click ends on its own; wait generously for a loaded machine.
  for (int i = 0; i < 100 && backend->isPlaying(once); ++i) SDL_Delay(20);
  EXPECT_FALSE(backend->isPlaying(once));
  EXPECT_TRUE(backend->isPlaying(looped));
  // A loop's pitch follows while it plays (the resampling runs on the audio thread).
  backend->setPitch(looped, 2.0f);
  SDL_Delay(60);
  backend->setPitch(looped, 0.5f);
  SDL_Delay(60);
  EXPECT_TRUE(backend->isPlaying(looped));
  backend->stop(looped);
  EXPECT_FALSE(backend->isPlaying(looped));
  backend->setPitch(looped, 3.0f);  // a voice that is gone is ignored
  EXPECT_FALSE(backend->isPlaying(0));

  // A clip that only the backend still holds (a video's sound) is let go once no channel plays it.
  std::weak_ptr<const AudioClip> transient;
  {
    auto copy = std::make_shared<AudioClip>(*clip);
    transient = copy;
    const VoiceId v = backend->play(copy, 1.0f, true);
    ASSERT_NE(v, 0);
    copy.reset();
    backend->update(0.0f);
    EXPECT_FALSE(transient.expired());
    backend->stop(v);
  }
  backend->update(0.0f);
  EXPECT_TRUE(transient.expired());

  AudioClip empty;
  EXPECT_EQ(backend->play(std::make_shared<const AudioClip>(empty), 1.0f, false), 0);
}

}  // namespace
}  // namespace sp
