// Sources on the null backend inside the headless engine.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "support/engine_fixture.h"

namespace sp {
namespace {

class AudioSourceTest : public test::EngineTest {
 protected:
  AudioSourceTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    null_ = backend.get();
    engine().addSystem(std::make_unique<AudioSystem>(std::move(backend)));
  }
  AudioSystem& audio() { return *AudioSystem::find(engine()); }
  // A source on its own object, built into a fresh scene.
  AudioSource& source(const char* clip, bool playOnAwake, bool active = true) {
    auto c = audio().clip(clip);
    scene([c, playOnAwake, active](Scene& s) {
      Object& o = s.createObject("Sound");
      o.setActive(active);
      auto& src = o.addComponent<AudioSource>();
      src.clip = c;
      src.playOnAwake = playOnAwake;
    });
    frames(1);
    return *engine().activeScene()->find("Sound")->getComponent<AudioSource>();
  }
  NullAudioBackend* null_;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipsLengthAndRestartsFromTheStart) {
  AudioSource& click = source("sounds/click.wav", false);
  EXPECT_FALSE(click.isPlaying());
  click.play();
  EXPECT_TRUE(click.isPlaying());
  frames(2);
  click.play();  // again mid-way: cut off and started anew
  EXPECT_EQ(click.playCount(), 2);
  frames(3);
  EXPECT_TRUE(click.isPlaying());  // 0.06 s from the second start has not passed
  frames(2);
  EXPECT_FALSE(click.isPlaying());
  ASSERT_EQ(null_->plays().size(), 2u);
  EXPECT_EQ(null_->plays().back().clip, "click");
}

TEST_F(AudioSourceTest, ObjectActivitySwitchesTheSource) {
  AudioSource& music = source("sounds/menu_music.wav", true);
  music.loop = true;
  music.play();  // loop from now on
  EXPECT_TRUE(music.isPlaying());
  seconds(10.0);
  EXPECT_TRUE(music.isPlaying());
  music.object().setActive(false);
  EXPECT_FALSE(music.isPlaying());
  music.play();  // the click of a screen whose sound is off: nothing happens
  EXPECT_FALSE(music.isPlaying());
  const int before = music.playCount();
  music.object().setActive(true);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.playCount(), before + 1);
}

TEST_F(AudioSourceTest, InactiveSourceWithPlayOnAwakeStartsWhenActivated) {
  AudioSource& hum = source("sounds/engine_loop.wav", true, false);
  EXPECT_EQ(hum.playCount(), 0);
  hum.object().setActive(true);
  frames(1);  // created on its first active frame
  EXPECT_TRUE(hum.isPlaying());
  AudioSource& quiet = source("sounds/click.wav", false);
  quiet.object().setActive(false);
  quiet.object().setActive(true);
  EXPECT_EQ(quiet.playCount(), 0);
}

TEST_F(AudioSourceTest, MuteAndListenerVolumeScaleWhatIsHeard) {
  AudioSource& music = source("sounds/menu_music.wav", false);
  music.volume = 0.5f;
  music.play();
  EXPECT_FLOAT_EQ(null_->volume(music.voice()), 0.5f);
  AudioListener::setVolume(0.5f);
  EXPECT_FLOAT_EQ(null_->volume(music.voice()), 0.25f);
  music.mute = true;
  frames(1);
  EXPECT_FLOAT_EQ(null_->volume(music.voice()), 0.0f);
  EXPECT_TRUE(music.isPlaying());  // muted sounds go on silently
  AudioListener::setVolume(3.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, LoadingTheNextSceneStopsTheSounds) {
  AudioSource& hum = source("sounds/engine_loop.wav", false);
  hum.loop = true;
  hum.play();
  const VoiceId voice = hum.voice();
  scene();
  EXPECT_FALSE(null_->isPlaying(voice));
}

// A click on the scene's last frame, before the new scene's components are created or while its
// objects are torn down, must not leave the system holding a freed source (ASan catches it).
struct ClickOnDestroy : Component {
  SP_COMPONENT(ClickOnDestroy)
 public:
  AudioSource* click = nullptr;
  void onDestroy() override { click->play(); }
};

TEST_F(AudioSourceTest, AClickInTheLastFrameIsLetGoWithItsScene) {
  auto clip = audio().clip("sounds/click.wav");
  auto build = [clip](Scene& sc) {
    Object& o = sc.createObject("Sound");
    auto& src = o.addComponent<AudioSource>();
    src.clip = clip;
    src.playOnAwake = false;
    sc.createObject("Later").addComponent<ClickOnDestroy>().click = &src;
  };
  Scene& fresh = scene(build);
  fresh.find("Sound")->getComponent<AudioSource>()->play();  // before the scene's first frame created it
  scene(build);
  frames(1);
  // Torn down in scene order: the later component clicks on a source already gone.
  scene();
  frames(1);
  engine_.reset();
}

TEST_F(AudioSourceTest, MissingClipIsLoggedOnceAndPlaysNothing) {
  EXPECT_FALSE(audio().clip("sounds/nope.wav"));
  EXPECT_FALSE(audio().clip("sounds/nope.wav"));
  int lines = 0;
  for (const LogLine& l : Log::lines()) lines += l.text.find("nope.wav") != std::string::npos;
  EXPECT_EQ(lines, 1);
  AudioSource& none = source("sounds/nope.wav", true);
  EXPECT_FALSE(none.isPlaying());
  EXPECT_EQ(none.playCount(), 0);
}

}  // namespace
}  // namespace sp
