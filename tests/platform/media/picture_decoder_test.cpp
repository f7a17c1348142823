// Downloaded pictures through libpng and libjpeg-turbo: real files, broken ones, and headers
// that claim more than the limit.
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/media/picture_decoder.h"
#include "support/run_game.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(SKYPARK_TEST_FIXTURES) / "media";

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty string, so a missing fixture shows up as a failed decode.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The CRC-32 that PNG uses, worked bit by bit without a table. It starts from all ones and is
// inverted at the end, so empty input gives 0.
uint32_t crc32(std::string_view bytes) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is mixed in only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Most significant byte first, as PNG stores its numbers: 4097 becomes 00 00 10 01.
std::string be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length counts the data alone, but the checksum covers the type and the data. Both must be
// right, or the decoder could reject the chunk before it gets to judge the picture size.
std::string pngChunk(const std::string& type, const std::string& data) {
  return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// A well-formed PNG header for an RGBA picture of that size, with no pixel data behind it.
std::string pngHeader(uint32_t width, uint32_t height) {
  // Eight bits a channel, colour type 6 (RGBA), then zeros for compression, filter and interlace.
  // The explicit length of 5 is needed because the string would otherwise end at the first zero
  // byte.
  const std::string ihdr = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", "") + pngChunk("IEND", "");
}

// The fixture JPEG with the size in its frame header changed.
std::string jpegClaiming(uint16_t width, uint16_t height) {
  std::string j = readAll(kFixtures / "picture.jpg");
  // Looks for the baseline frame marker. Two marker bytes, a two-byte length and one precision
  // byte come first, so height starts at offset 5 and width at 7, each high byte first.
  const size_t sof = j.find("\xff\xc0");
  EXPECT_NE(sof, std::string::npos);
  j[sof + 5] = static_cast<char>(height >> 8);
  j[sof + 6] = static_cast<char>(height);
  j[sof + 7] = static_cast<char>(width >> 8);
  j[sof + 8] = static_cast<char>(width);
  return j;
}

// Rows are packed without padding at four bytes a pixel: in a picture 16 wide, (1, 1) is at (16 +
// 1) * 4 = byte 68. The pointer is good only while the texture's buffer is unchanged.
const uint8_t* pixel(const Texture& t, int x, int y) {
  return t.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4;
}

TEST(PictureDecoderTest, DecodesPngAndJpegTopRowFirst) {
  struct Case {
    const char* file;
    int size;
    int tolerance;
  };
  // JPEG is lossy, so its colours get a wider tolerance than the PNG's.
  for (const Case& c : {Case{"picture.png", 8, 2}, Case{"picture.jpg", 16, 6}}) {
    std::string why;
    const auto t = decodePicture(readAll(kFixtures / c.file), &why);
    ASSERT_TRUE(t) << c.file << ": " << why;
    EXPECT_EQ(t->width, c.size);
    EXPECT_EQ(t->height, c.size);
    ASSERT_EQ(t->rgba.size(), static_cast<size_t>(c.size * c.size * 4));
    // The fixtures are red near the top left and blue near the bottom right, so a picture decoded
    // upside down would fail. Sampling one pixel in from the corner stays off the very edge.
    const uint8_t* top = pixel(*t, 1, 1);
    const uint8_t* bottom = pixel(*t, c.size - 2, c.size - 2);
    EXPECT_NEAR(top[0], 255, c.tolerance) << c.file;
    EXPECT_NEAR(top[2], 0, c.tolerance) << c.file;
    EXPECT_NEAR(bottom[0], 0, c.tolerance) << c.file;
    EXPECT_NEAR(bottom[2], 255, c.tolerance) << c.file;
    // JPEG carries no alpha, so the decoder has to fill in an opaque value.
    EXPECT_EQ(top[3], 255);
  }
}

TEST(PictureDecoderTest, RefusesBrokenFilesWithAReason) {
  const std::string png = readAll(kFixtures / "picture.png");
  const std::string jpg = readAll(kFixtures / "picture.jpg");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The cases range from nothing at all, through foreign data, to real files that start correctly
  // and then stop, so both the type check and the decoding itself are made to fail.
  const Case cases[] = {
      {"empty", ""},
      {"garbage", std::string(300, '\x5a')},
      {"a GIF", "GIF89a\x01\x00\x01\x00"},
      {"PNG cut short", png.substr(0, png.size() / 2)},
      {"PNG signature only", png.substr(0, 8)},
      {"JPEG cut short", jpg.substr(0, jpg.size() / 2)},
      {"JPEG start marker only", jpg.substr(0, 3)},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(decodePicture(c.bytes, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
}

TEST(PictureDecoderTest, RefusesSizesOverTheLimitFromTheHeaderAlone) {
  struct Case {
    const char* what;
    std::string bytes;
    bool overLimit;
  };
  // 4096 a side is the largest size let through. 4097 on one axis alone must be refused, which
  // shows that each side is checked and not just the area.
  const Case cases[] = {
      {"PNG 4097 wide", pngHeader(4097, 1), true},
      {"PNG 1 x 4097", pngHeader(1, 4097), true},
      {"PNG 65535 x 65535", pngHeader(65535, 65535), true},
      {"PNG 4096 x 4096", pngHeader(4096, 4096), false},
      {"JPEG 4097 wide", jpegClaiming(4097, 16), true},
      {"JPEG 60000 x 60000", jpegClaiming(60000, 60000), true},
      {"JPEG 4096 x 4096", jpegClaiming(4096, 4096), false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(decodePicture(c.bytes, &why)) << c.what;  // no pixels behind the header
    // Every case fails, as none has the pixels it claims, so the reason is what tells them apart:
    // "picture size" must appear for those over the limit and must be absent at exactly 4096.
    EXPECT_EQ(why.find("picture size") != std::string::npos, c.overLimit) << c.what << ": " << why;
  }
}

TEST(PictureDecoderTest, LoadingAFileGivesNothingThePictureOrATwoByTwoAndAWarning) {
  Log::setEchoToStderr(false);
  test::TempDir dir;
  EXPECT_EQ(loadPicture(dir.path() / "missing.png"), nullptr);

  const auto good = loadPicture(kFixtures / "picture.jpg");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->width, 16);

  const fs::path bad = dir.path() / "bad.png";
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
  // file is loaded.
  std::ofstream(bad) << "<html>not found</html>";
  // Emptied so that the last line checked below can only come from this load.
  Log::clear();
  const auto fallback = loadPicture(bad);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->width, 2);
  EXPECT_EQ(fallback->height, 2);
  // 2 x 2 pixels at four bytes each.
  EXPECT_EQ(fallback->rgba.size(), 16u);
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_EQ(Log::lines().back().level, LogLevel::Warning);
  EXPECT_EQ(Log::lines().back().text, "Picture: " + bad.string() + ": not a PNG or JPEG picture");
}

}  // namespace
}  // namespace sp
