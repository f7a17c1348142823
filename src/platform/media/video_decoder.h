#pragma once
// The thread behind a VideoPlayer: opens a local video file, decodes its sound once, then
// decodes pictures into RGBA a few ahead of the clock, looping when asked. The main thread
// takes the due picture and gets its pixels by a swap; the emptied buffers come back for the
// next pictures. FFmpeg stays inside video_decoder.cpp. In the browser web/video_decoder.cpp
// plays the file through the page's <video> element instead, its pictures drawn straight into
// the texture (Picture::fill).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sp {

struct AudioClip;

class VideoDecoder {
 public:
  struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    int64_t index = 0;      // within its pass over the file
    double stamp = 0.0;     // seconds since the start of the first pass
    double passStart = 0.0; // stamp at which its pass began
    // Where the pixels never come to memory (the browser's video element): puts the picture
    // into the bound texture (Texture::fill), and rgba stays empty.
    std::function<void()> fill;
  };
  struct Status {
    bool failed = false;    // nothing will ever show; error says why
    std::string error;
    bool finished = false;  // no more pictures will come
    double endStamp = 0.0;  // once finished: when the last picture's time is over
    bool waiting = false;   // a picture is queued
    int64_t frameCount = 0; // best known number of pictures of one pass
    double length = 0.0;    // best known duration of one pass
    int width = 0;
    int height = 0;
  };
  // Pictures decoded ahead of the clock.
  static constexpr size_t kAhead = 3;
  // A picture (or the end) due within this many seconds counts as due: float frame times add
  // up unevenly.
  static constexpr double kDueSlack = 1e-3;

  VideoDecoder(std::string path, bool loop);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  Status status();
  // Waits, when wait is set, until a picture is queued or none will come (bounded).
  void waitForPicture(bool wait);
  // Moves the newest queued picture due at clock into out (its old pixels become a free
  // buffer) and drops older due ones. With wait, first lets the decoder catch up with clock.
  // False when no picture was due.
  bool takeDue(double clock, bool wait, Picture& out);
  // The file's sound, or nullptr; settled before the first picture is queued.
  std::shared_ptr<const AudioClip> sound();

 private:
  void run();
  void decode();
  void fail(std::string why);
  // Decoder thread: blocks until there is room ahead, then queues the picture. False on stop.
  bool queuePicture(Picture&& picture);
  std::vector<uint8_t> freeBuffer();
  friend struct VideoStream;

  const std::string path_;
  const bool loop_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Picture> queue_;
  std::vector<std::vector<uint8_t>> free_;
  Status status_;
  std::shared_ptr<const AudioClip> sound_;
  bool stop_ = false;
  std::atomic<bool> interrupted_{false};  // read by FFmpeg while it blocks in a read
  std::thread thread_;
};

}  // namespace sp
