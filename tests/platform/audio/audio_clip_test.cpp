/*
 * Decodes sound files and hand-built byte buffers into AudioClips and checks the channels, rate,
 * length and samples that result. loadAudioClip is given paths and decodeAudioClip bytes in
 * memory; both report a failure through an empty result and a reason in the error string. The
 * expected lengths and rates describe the asset files, so replacing a sound may mean changing them
 * here.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sp {
namespace {

const std::filesystem::path kAssets = SKYPARK_ASSET_DIR;
// coin.ogg is assets/sounds/coin.wav put through `oggenc -q 2` (Debian's vorbis-tools).
// Found from the asset directory: __FILE__ is relative when ccache rewrites paths.
const std::filesystem::path kData = kAssets.parent_path() / "tests/platform/audio/data";

TEST(AudioClip, TheGamesSoundsDecode) {
  const std::pair<const char*, float> sounds[] = {
      {"sounds/click.wav", 0.06f}, {"sounds/coin.wav", 0.45f}, {"sounds/engine_loop.wav", 1.0f},
      {"sounds/crash.wav", 1.2f},  {"sounds/menu_music.wav", 8.0f},
  };
  for (auto [path, length] : sounds) {
    std::string error;
    auto clip = loadAudioClip(kAssets / path, error);
    // Stops the test before the lines below dereference an empty result.
    ASSERT_TRUE(clip) << path << ": " << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_NEAR(clip->length(), length, 1e-3f) << path;
    EXPECT_FALSE(clip->name.empty());
  }
}

TEST(AudioClip, OggVorbisDecodesLikeTheWavItCameFrom) {
  std::string error;
  auto ogg = loadAudioClip(kData / "coin.ogg", error);
  ASSERT_TRUE(ogg) << error;
  auto wav = loadAudioClip(kAssets / "sounds/coin.wav", error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(ogg->name, "coin");
  EXPECT_EQ(ogg->channels, 1);
  EXPECT_EQ(ogg->sampleRate, 22050);
  EXPECT_NEAR(ogg->length(), wav->length(), 0.01f);
  // Vorbis is lossy, so samples can't be compared one by one with the WAV. A loud peak, above
  // 10000 of a possible 32767, shows that real sound was decoded and not silence.
  int16_t peak = 0;
  for (int16_t s : ogg->samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
  EXPECT_GT(peak, 10000);
}

// Builds a 44-byte header followed by two bytes a frame. For 1000 frames the data size is 2000,
// the RIFF size 36 + 2000 = 2036, and the whole buffer 2044 bytes.
std::vector<uint8_t> wav8BitStereo(uint32_t frames) {
  // WAV stores its numbers lowest byte first, whatever the machine's own order.
  auto u32 = [](std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [](std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  std::vector<uint8_t> b;
  const uint32_t data = frames * 2;
  // Going through std::string leaves out the literal's terminating zero, which would otherwise
  // shift the rest of the header by a byte.
  for (char c : std::string("RIFF")) b.push_back(static_cast<uint8_t>(c));
  u32(b, 36 + data);
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
  u32(b, 16);
  u16(b, 1);        // PCM
  u16(b, 2);        // stereo
  u32(b, 11025);    // rate
  // Bytes a second: 11025 frames of two one-byte samples. The next two fields are bytes a frame
  // and bits a sample, and must agree with it.
  u32(b, 11025 * 2);
  u16(b, 2);
  u16(b, 8);
  for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
  u32(b, data);
  for (uint32_t i = 0; i < frames; ++i) {
    // 8-bit WAV samples are unsigned with silence at 128, so 255 is the loudest positive value and
    // 128 must decode to 0.
    b.push_back(255);  // left at the top
    b.push_back(128);  // right at rest
  }
  return b;
}

TEST(AudioClip, OtherWavFormatsBecomeSixteenBit) {
  std::string error;
  auto clip = decodeAudioClip(wav8BitStereo(1000), "beep", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->sampleRate, 11025);
  EXPECT_EQ(clip->frames(), 1000u);
  // Scaling by 256 gives (255 - 128) * 256 = 32512; the bound leaves room for other roundings.
  EXPECT_GT(clip->samples[0], 30000);
  EXPECT_EQ(clip->samples[1], 0);
}

TEST(AudioClip, BadInputIsRefusedWithAReason) {
  struct Case {
    std::vector<uint8_t> bytes;
    const char* says;
  };
  std::vector<uint8_t> truncated = wav8BitStereo(100);
  // 30 bytes keep the RIFF and WAVE marks but end inside the format chunk, so the data is
  // recognised as WAV and then fails to read.
  truncated.resize(30);
  // Starts with the Ogg mark and then breaks off, so the error must be about unreadable Ogg, not
  // an unknown format.
  std::vector<uint8_t> brokenOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0};
  const Case cases[] = {
      {{}, "not a WAV or Ogg Vorbis"},
      {{'h', 'e', 'l', 'l', 'o'}, "not a WAV or Ogg Vorbis"},
      {truncated, "unreadable WAV"},
      {brokenOgg, "unreadable Ogg Vorbis"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(decodeAudioClip(c.bytes, "x", error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(loadAudioClip(kData / "missing.wav", error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

}  // namespace
}  // namespace sp
