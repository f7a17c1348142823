// A downloaded video file opened by the player's decoder: it plays its first picture, or fails
// with a reason; either way the decoder thread ends with it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/media/video_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sp::Log::setEchoToStderr(false);
  static const std::string path = "/tmp/skypark-fuzz-video-" + std::to_string(getpid()) + ".mp4";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  {
    sp::VideoDecoder decoder(path, false);
    decoder.waitForPicture(true);
    sp::VideoDecoder::Picture picture;
    decoder.takeDue(0.1, false, picture);
    decoder.status();
  }
  std::remove(path.c_str());
  return 0;
}
