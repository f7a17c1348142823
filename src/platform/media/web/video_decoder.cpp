#include "platform/media/video_decoder.h"

// The page has no FFmpeg: a video fails at once, and the promotion shows its end picture, as it
// does on the desktop for a video that cannot be decoded.
namespace sp {

VideoDecoder::VideoDecoder(std::string path, bool loop) : path_(std::move(path)), loop_(loop) {
  status_.failed = true;
  status_.finished = true;
  status_.error = "video is not played in the browser";
}

VideoDecoder::~VideoDecoder() = default;

VideoDecoder::Status VideoDecoder::status() { return status_; }

std::shared_ptr<const AudioClip> VideoDecoder::sound() { return nullptr; }

void VideoDecoder::waitForPicture(bool) {}

bool VideoDecoder::takeDue(double, bool, Picture&) { return false; }

}  // namespace sp
