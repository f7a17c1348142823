// The video player on real files: an H.264 MP4 with sound whose picture n is the grey 16 + 4n,
// the same steps as a WebM without sound, and broken files made from them.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/media/image.h"
#include "platform/media/video_player.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(SKYPARK_TEST_FIXTURES) / "media";
constexpr float kPictureTime = 0.04f;  // 25 pictures a second
// 50 pictures of 0.04 s make the clip two seconds long.
constexpr int kPictures = 50;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Which grey step the texture shows: picture n is the grey 16 + 4n.
int stepShown(const Texture& t) {
  // No picture yet; -1 matches what frame() reports before the first one.
  if (t.rgba.empty()) return -1;
  // The centre pixel keeps clear of any blur at the borders.
  const size_t mid = (static_cast<size_t>(t.height / 2) * static_cast<size_t>(t.width) + static_cast<size_t>(t.width / 2)) * 4;
  // Rounding absorbs small decoding errors: a red value of 57 gives 41 / 4 = 10.25, so step 10. An
  // error of two grey levels or more could be read as a neighbouring step.
  return static_cast<int>(std::lround((t.rgba[mid] - 16) / 4.0));
}

class VideoPlayerTest : public test::EngineTest {
 protected:
  VideoPlayerTest() {
    auto backend = std::make_unique<NullAudioBackend>();
    // The plain pointer is taken before ownership moves into the audio system. It lets the tests
    // see what was played, and stays valid only as long as that system keeps the backend.
    sound_ = backend.get();
    engine().addSystem(std::make_unique<AudioSystem>(std::move(backend)));
    scene([this](Scene& s) { player_ = &s.createObject("Video").addComponent<VideoPlayer>(); });
    frames(1);
  }
  VideoPlayer& player() { return *player_; }
  void play(const fs::path& file) {
    // The source has to be set before play(), which takes no file of its own.
    player_->source = file.string();
    player_->play();
  }
  // Steps the engine by a chosen frame time, so that a test can advance exactly one picture per
  // step.
  void step(float seconds, int n = 1) {
    for (int i = 0; i < n; ++i) engine().step(seconds);
  }
  fs::path write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_.path() / name;
    // The unnamed stream is flushed and closed at the end of the statement, so the player can open
    // the file straight away.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  NullAudioBackend* sound_ = nullptr;
  VideoPlayer* player_ = nullptr;
  test::TempDir dir_;
};

TEST_F(VideoPlayerTest, ShowsEveryPictureInTurnAndEndsOnTheLast) {
  play(kFixtures / "steps.mp4");
  EXPECT_TRUE(player().isPlaying());
  // Asking to play shows nothing yet; the first picture appears on the first step.
  EXPECT_EQ(player().frame(), -1);
  // Taken before the first picture. After 50 pictures it must have grown by exactly 50, one
  // texture change for each, with none skipped or repeated.
  const uint32_t version = player().texture()->version;
  for (int n = 0; n < kPictures; ++n) {
    step(kPictureTime);
    ASSERT_EQ(player().frame(), n);
    ASSERT_EQ(stepShown(*player().texture()), n) << "frame " << n;
    // The time is that of the picture on show: picture 10 starts at 0.4 s.
    EXPECT_NEAR(player().time(), n * kPictureTime, 1e-3);
    EXPECT_TRUE(player().isPlaying());
  }
  EXPECT_EQ(player().frameCount(), kPictures);
  EXPECT_NEAR(player().length(), 2.0, 1e-6);
  EXPECT_EQ(player().width(), 160);
  EXPECT_EQ(player().height(), 120);
  EXPECT_EQ(player().texture()->rgba.size(), 160u * 120u * 4u);
  EXPECT_EQ(player().texture()->version, version + kPictures);

  // The last picture gets its full 0.04 s, so the end comes one step after it appears, at 2.0 s.
  step(kPictureTime);
  EXPECT_TRUE(player().ended());
  EXPECT_FALSE(player().isPlaying());
  EXPECT_EQ(player().frame(), kPictures - 1);
  EXPECT_EQ(stepShown(*player().texture()), kPictures - 1);
  EXPECT_NEAR(player().time(), 2.0, 1e-6);
  EXPECT_TRUE(player().error().empty());
  // Further steps after the end must neither blank the texture nor start over.
  step(kPictureTime, 5);
  EXPECT_EQ(player().frame(), kPictures - 1);
}

TEST_F(VideoPlayerTest, FollowsScaledOrUnscaledTimeAsSet) {
  struct Case {
    bool unscaled;
    float timeScale;
    float frameTime;
    int frames;
    int64_t expected;
  };
  // The expected picture is the time passed multiplied by 25. Twenty frames of 0.04 s are 0.8 s,
  // or picture 20; at half scale they are 0.4 s, or picture 10. A scale of zero holds scaled
  // playback at picture 0 and leaves unscaled playback alone.
  const Case cases[] = {
      {false, 1.0f, test::kFrame, 60, 25},  // one second of headless frames
      {false, 0.5f, kPictureTime, 20, 10},
      {true, 0.5f, kPictureTime, 20, 20},
      {false, 0.0f, kPictureTime, 20, 0},
      {true, 0.0f, kPictureTime, 20, 20},
  };
  for (const Case& c : cases) {
    engine().time().timeScale = c.timeScale;
    player().unscaledTime = c.unscaled;
    // Playing again while the previous run is under way starts from the beginning, so each case
    // counts from picture 0.
    play(kFixtures / "steps.mp4");
    // The first step shows picture 0 even at a time scale of zero, so it is kept out of the count.
    step(c.frameTime);  // shows picture 0
    step(c.frameTime, c.frames);
    EXPECT_EQ(player().frame(), c.expected) << "unscaled " << c.unscaled << ", scale " << c.timeScale;
    EXPECT_EQ(stepShown(*player().texture()), c.expected);
  }
}

TEST_F(VideoPlayerTest, LoopsWithoutEndingAndStopsWhenAsked) {
  player().isLooping = true;
  play(kFixtures / "mute.webm");  // WebM gives no picture count: it is worked out, then counted
  // One step shows picture 0, fifty more come round to picture 0 again, and the last ten reach
  // picture 10.
  step(kPictureTime, 1 + kPictures + 10);
  EXPECT_TRUE(player().isPlaying());
  EXPECT_FALSE(player().ended());
  EXPECT_EQ(player().frame(), 10);
  EXPECT_EQ(stepShown(*player().texture()), 10);
  // The time goes back with the loop: it reads 0.4 s, not 2.4 s.
  EXPECT_NEAR(player().time(), 10 * kPictureTime, 1e-3);
  EXPECT_EQ(player().frameCount(), kPictures);
  EXPECT_FALSE(player().hasSound());

  player().stop();
  EXPECT_FALSE(player().isPlaying());
  // Stopping is not the same as reaching the end, so code waiting on ended() is not set off by it.
  EXPECT_FALSE(player().ended());
  step(kPictureTime, 3);
  EXPECT_EQ(player().frame(), 10);
  EXPECT_EQ(stepShown(*player().texture()), 10);  // the last picture stays

  player().isLooping = false;
  play(kFixtures / "steps.mp4");  // starts over
  step(kPictureTime);
  EXPECT_EQ(player().frame(), 0);
}

TEST_F(VideoPlayerTest, PlaysTheSoundAtTheSoundSettingAndMuted) {
  AudioSystem::find(engine())->setListenerVolume(0.5f);
  play(kFixtures / "steps.mp4");
  step(kPictureTime);
  EXPECT_TRUE(player().hasSound());
  ASSERT_EQ(sound_->plays().size(), 1u);
  EXPECT_EQ(sound_->plays().back().clip, "steps.mp4");
  // The clip's sound starts at the listener volume set above.
  EXPECT_FLOAT_EQ(sound_->plays().back().volume, 0.5f);
  const VoiceId voice = 1;  // the backend's first voice
  EXPECT_TRUE(sound_->isPlaying(voice));

  player().mute = true;
  step(kPictureTime);
  // Muting works on a voice already playing, from the next step, without restarting it.
  EXPECT_FLOAT_EQ(sound_->volume(voice), 0.0f);

  // Paused game time holds the sound back; it resumes where the picture is.
  engine().time().timeScale = 0.001f;
  step(kPictureTime);
  EXPECT_FALSE(sound_->isPlaying(voice));
  engine().time().timeScale = 1.0f;
  step(kPictureTime);
  // Resuming starts a second voice instead of continuing the first, and it must start silent
  // because mute is still set.
  ASSERT_EQ(sound_->plays().size(), 2u);
  EXPECT_FLOAT_EQ(sound_->plays().back().volume, 0.0f);

  player().stop();
  // The resumed sound is the backend's second voice.
  EXPECT_FALSE(sound_->isPlaying(2));
}

TEST_F(VideoPlayerTest, ABrokenFileEndsAtOnceWithAReason) {
  const std::string good = readAll(kFixtures / "steps.mp4");
  struct Case {
    const char* what;
    fs::path file;
  };
  const Case cases[] = {
      {"missing", dir_.path() / "nothing.mp4"},
      {"empty", write("empty.mp4", "")},
      {"garbage", write("garbage.mp4", std::string(5000, '\x5a'))},
      {"header only", write("head.mp4", good.substr(0, 600))},
      {"a picture", write("picture.mp4", readAll(kFixtures / "picture.png"))},
      {"a playlist", write("list.mp4", "#EXTM3U\n#EXTINF:1,\nfile:///etc/passwd\n")},
      {"a directory", dir_.path()},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case, so that an earlier failure cannot satisfy the check for
    // this one.
    Log::clear();
    play(c.file);
    step(kPictureTime, 2);
    // A failure also counts as ended, so whatever waits for the video to finish is not left
    // hanging. The error text is what separates it from a normal end.
    EXPECT_TRUE(player().ended()) << c.what;
    EXPECT_FALSE(player().isPlaying()) << c.what;
    EXPECT_EQ(player().frame(), -1) << c.what;
    EXPECT_FALSE(player().error().empty()) << c.what;
    EXPECT_TRUE(Log::contains("VideoPlayer: cannot play " + c.file.string() + ": ")) << c.what;
  }
}

TEST_F(VideoPlayerTest, AFileCutShortPlaysWhatItHasThenEnds) {
  const std::string good = readAll(kFixtures / "steps.mp4");
  play(write("cut.mp4", good.substr(0, good.size() / 2)));
  int shown = 0;
  // The limit of 100 steps keeps the test from hanging if the end is never reported. The count
  // includes the step on which the player ends.
  for (int i = 0; i < 2 * kPictures && !player().ended(); ++i, ++shown) step(kPictureTime);
  EXPECT_TRUE(player().ended());
  EXPECT_GT(player().frame(), 0);
  EXPECT_LT(player().frame(), kPictures - 1);
  // The count must come down to the pictures really decoded, not stay at the 50 the whole file
  // holds.
  EXPECT_EQ(player().frameCount(), player().frame() + 1);
  EXPECT_EQ(stepShown(*player().texture()), player().frame());
  EXPECT_LE(shown, kPictures);
}

TEST_F(VideoPlayerTest, ATimestampLeapingAnHourAheadIsClosedUp) {
  play(kFixtures / "leap.mp4");
  // Waiting out an hour's gap would take 90,000 steps of 0.04 s, so ending within 20 shows that
  // the gap was closed.
  for (int i = 0; i < 20 && !player().ended(); ++i) step(kPictureTime);
  EXPECT_TRUE(player().ended());
  EXPECT_EQ(player().frameCount(), 10);
  // Ten pictures of 0.04 s; the leap must not be counted in the length.
  EXPECT_NEAR(player().length(), 0.4, 1e-3);
}

TEST_F(VideoPlayerTest, InRealTimeThePlayerNeverWaitsAndStillReachesTheEnd) {
  engine().addSystem(std::make_unique<VideoSystem>(true));
  play(kFixtures / "steps.mp4");
  // A wall-clock limit, since the number of steps needed here depends on how fast decoding goes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!player().ended() && std::chrono::steady_clock::now() < deadline) {
    step(kPictureTime);
    // Each step asks for 0.04 s of video after about 2 ms of real time, some twenty times normal
    // speed, so the decoder may fall behind. Only the end state is checked, as pictures may be
    // missed on the way.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(player().ended());
  EXPECT_EQ(player().frame(), kPictures - 1);
  EXPECT_EQ(stepShown(*player().texture()), kPictures - 1);
}

TEST_F(VideoPlayerTest, DeactivatingTheObjectStopsThePlayerAndPlayMayComeBeforeActivating) {
  play(kFixtures / "steps.mp4");
  step(kPictureTime, 3);
  player().object().setActive(false);
  EXPECT_FALSE(player().isPlaying());
  // Switching the object off acts like stop(): playback is over but not marked as ended.
  EXPECT_FALSE(player().ended());

  // A surface is shown and its player started in the same frame.
  play(kFixtures / "steps.mp4");
  // The play request made while the object was still off must survive being switched on.
  player().object().setActive(true);
  step(kPictureTime, 2);
  EXPECT_TRUE(player().isPlaying());
  // At least one picture has to be up after two steps; which one does not matter here.
  EXPECT_GE(player().frame(), 0);
}

}  // namespace
}  // namespace sp
