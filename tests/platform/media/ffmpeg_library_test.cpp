// FFmpeg opened at run time: every function the decoder calls is found in the libraries the
// headers name, and a missing library is a reason in words, not a crash.
#include "platform/media/ffmpeg_library.h"

#include <gtest/gtest.h>

namespace sp::ffmpeg {
namespace {

TEST(FfmpegLibrary, OpensTheLibrariesTheHeadersNameWithEveryFunction) {
  const Sonames names = builtSonames();
  EXPECT_EQ(names[avcodec], "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR));
  Api api;
  std::string error;
  ASSERT_TRUE(open(names, api, error)) << error;
#define SP_EXPECT_FOUND(lib, fn) EXPECT_NE(api.fn, nullptr) << #fn;
  SP_FFMPEG_FUNCTIONS(SP_EXPECT_FOUND)
#undef SP_EXPECT_FOUND
  EXPECT_NE(ffmpeg::api(error), nullptr) << error;
}

TEST(FfmpegLibrary, AMissingLibraryIsNamedInTheReason) {
  for (Library missing : {avutil, avcodec, avformat}) {
    Sonames names = builtSonames();
    names[missing] = "libskypark-missing-" + std::to_string(missing) + ".so.0";
    Api api;
    std::string error;
    EXPECT_FALSE(open(names, api, error));
    EXPECT_NE(error.find("FFmpeg is not installed"), std::string::npos) << error;
    EXPECT_NE(error.find(names[missing]), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace sp::ffmpeg
