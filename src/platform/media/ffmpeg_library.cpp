/*
 * Loads FFmpeg at run time and fills a table of its functions. api() hands openOnce the steps:
 * open() loads the libraries named by builtSonames(), then looks up each listed function, and one
 * missing piece fails the whole.
 */
#include "platform/media/ffmpeg_library.h"

#include "platform/core/shared_library.h"

namespace sp::ffmpeg {

// The major versions come from the headers compiled against, because struct layouts and signatures
// are only sure to match within a major version.
Sonames builtSonames() {
  auto name = [](const char* lib, int major) { return "lib" + std::string(lib) + ".so." + std::to_string(major); };
  Sonames s;
  s[avutil] = name("avutil", LIBAVUTIL_VERSION_MAJOR);
  s[swresample] = name("swresample", LIBSWRESAMPLE_VERSION_MAJOR);
  s[swscale] = name("swscale", LIBSWSCALE_VERSION_MAJOR);
  s[avcodec] = name("avcodec", LIBAVCODEC_VERSION_MAJOR);
  s[avformat] = name("avformat", LIBAVFORMAT_VERSION_MAJOR);
  return s;
}

// On success the libraries stay loaded, as api's pointers lead into them. After a failure api may
// be partly filled and must not be used.
bool open(const Sonames& sonames, Api& api, std::string& error) {
  std::array<void*, kLibraries> libraries{};
  auto closeAll = [&] {
    for (int i = kLibraries - 1; i >= 0; --i) closeSharedLibrary(libraries[i]);
    return false;
  };
  for (int i = 0; i < kLibraries; ++i) {
    std::string why;
    libraries[i] = openSharedLibrary(sonames[i], why);
    if (!libraries[i]) {
      error = "FFmpeg is not installed (" + why + ")";
      return closeAll();
    }
  }
#define SP_FFMPEG_FIND(lib, fn) \
  if (!findSharedFunction(libraries[lib], sonames[lib], #fn, api.fn, error)) return closeAll();
  SP_FFMPEG_FUNCTIONS(SP_FFMPEG_FIND)
#undef SP_FFMPEG_FIND
  return true;
}

const Api* api(std::string& error) {
  return openOnce<Api>(
      [](Api& a, std::string& why) {
        if (!open(builtSonames(), a, why)) return false;
        // The player logs its own line about a file it cannot play; FFmpeg's own chatter would
        // only repeat it, from another thread.
        a.av_log_set_level(AV_LOG_FATAL);
        return true;
      },
      error);
}

}  // namespace sp::ffmpeg
