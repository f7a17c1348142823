/*
 * Decodes a video file on a thread of its own: the sound track whole, then the pictures, as RGBA,
 * into a short queue. decode() opens the library, the picture stream and the sound, then makes one
 * pass over the file, or pass after pass when looping. VideoStream converts each picture and hands
 * it to queuePicture, which blocks while the queue is full. takeDue removes pictures by the
 * caller's clock and returns their buffers through free_ for reuse. mutex_ guards the queue, the
 * buffers, the status and the sound; changed_ wakes whichever side waits for room or for a
 * picture.
 */
#include "platform/media/video_decoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/media/ffmpeg_library.h"
#include "platform/media/video_player.h"

namespace sp {
namespace {

// A stuck decoder must not hold the main thread: a deterministic wait gives up after this.
constexpr auto kMaxWait = std::chrono::seconds(3);
// Seconds a picture may follow the one before it (or the start).
constexpr double kMaxPictureGap = 1.0;

// decode() has opened FFmpeg before anything here runs.
const ffmpeg::Api& ff() {
  std::string unused;
  return *ffmpeg::api(unused);
}

std::string avError(int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  ff().av_strerror(code, buf, sizeof buf);
  return buf;
}

struct FormatCloser {
  void operator()(AVFormatContext* f) const { ff().avformat_close_input(&f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { ff().avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { ff().av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { ff().av_packet_free(&p); }
};
struct SwrCloser {
  void operator()(SwrContext* s) const { ff().swr_free(&s); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;
using SwrPtr = std::unique_ptr<SwrContext, SwrCloser>;

// FFmpeg polls this while it reads, and a 1 makes the read fail, so the destructor need not wait
// for a long open or read to run its course.
int onInterrupt(void* flag) { return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0; }

// Opens a local file as one of the container formats promo videos come in. Downloaded bytes
// choose nothing else: no playlists, no other protocols, no other files.
FormatPtr openLocal(const std::string& path, std::atomic<bool>* interrupted, std::string& error) {
  // Allocated here rather than left to avformat_open_input, so that the interrupt callback is in
  // place before the first byte is read.
  AVFormatContext* raw = ff().avformat_alloc_context();
  if (!raw) {
    error = "out of memory";
    return nullptr;
  }
  raw->interrupt_callback = {onInterrupt, interrupted};
  AVDictionary* opts = nullptr;
  ff().av_dict_set(&opts, "protocol_whitelist", "file", 0);
  ff().av_dict_set(&opts, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm", 0);
  const int r = ff().avformat_open_input(&raw, ("file:" + path).c_str(), nullptr, &opts);
  ff().av_dict_free(&opts);
  if (r < 0) {  // raw is freed
    error = "not a video (" + avError(r) + ")";
    return nullptr;
  }
  FormatPtr fmt(raw);
  if (const int s = ff().avformat_find_stream_info(fmt.get(), nullptr); s < 0) {
    error = "unreadable (" + avError(s) + ")";
    return nullptr;
  }
  return fmt;
}

CodecPtr openCodec(AVFormatContext* fmt, AVMediaType type, int& stream, std::string& error) {
  const AVCodec* codec = nullptr;
  stream = ff().av_find_best_stream(fmt, type, -1, -1, &codec, 0);
  if (stream < 0 || !codec) {
    error = type == AVMEDIA_TYPE_VIDEO ? "no video track" : "no sound track";
    return nullptr;
  }
  CodecPtr ctx(ff().avcodec_alloc_context3(codec));
  if (!ctx || ff().avcodec_parameters_to_context(ctx.get(), fmt->streams[stream]->codecpar) < 0) {
    error = "cannot set up the decoder";
    return nullptr;
  }
  ctx->thread_count = 1;  // already off the main thread; one core per playing video is plenty
  if (const int r = ff().avcodec_open2(ctx.get(), codec, nullptr); r < 0) {
    error = "cannot open the decoder (" + avError(r) + ")";
    return nullptr;
  }
  return ctx;
}

// The whole first sound track as 16-bit samples, mono or stereo, cut at kMaxVideoSoundSeconds.
std::shared_ptr<const AudioClip> decodeSound(const std::string& path, std::atomic<bool>* interrupted) {
  std::string error;
  // A second context on the same file, so reading the sound to its end does not move the picture
  // stream. A failure gives null and the reason is dropped: the pictures are decoded all the same.
  FormatPtr fmt = openLocal(path, interrupted, error);
  if (!fmt) return nullptr;
  int stream = -1;
  CodecPtr ctx = openCodec(fmt.get(), AVMEDIA_TYPE_AUDIO, stream, error);
  if (!ctx || ctx->sample_rate <= 0 || ctx->ch_layout.nb_channels <= 0) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::filesystem::path(path).filename().string();
  // At most 48 kHz, so the limit in seconds bounds the memory too.
  clip->sampleRate = std::min(ctx->sample_rate, 48000);
  clip->channels = std::min(ctx->ch_layout.nb_channels, 2);
  AVChannelLayout outLayout;
  ff().av_channel_layout_default(&outLayout, clip->channels);
  SwrContext* rawSwr = nullptr;
  if (ff().swr_alloc_set_opts2(&rawSwr, &outLayout, AV_SAMPLE_FMT_S16, clip->sampleRate, &ctx->ch_layout,
                          ctx->sample_fmt, ctx->sample_rate, 0, nullptr) < 0)
    return nullptr;
  SwrPtr swr(rawSwr);
  if (ff().swr_init(swr.get()) < 0) return nullptr;

  const size_t maxFrames = static_cast<size_t>(kMaxVideoSoundSeconds * clip->sampleRate);
  // Appends one frame, resampled. swr_get_out_samples gives an upper bound, so the clip grows by
  // that and is then cut to what was really written: in stereo, room for 1056 adds 2112 values,
  // and if 1024 come out 2048 remain. A null frame fetches what the resampler still holds.
  auto convert = [&](const AVFrame* frame) {
    const int in = frame ? frame->nb_samples : 0;
    const int room = ff().swr_get_out_samples(swr.get(), in);
    if (room <= 0) return;
    const size_t at = clip->samples.size();
    clip->samples.resize(at + static_cast<size_t>(room) * static_cast<size_t>(clip->channels));
    auto* out = reinterpret_cast<uint8_t*>(clip->samples.data() + at);
    const int got = ff().swr_convert(swr.get(), &out, room, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, in);
    clip->samples.resize(at + static_cast<size_t>(std::max(got, 0)) * static_cast<size_t>(clip->channels));
  };
  PacketPtr pkt(ff().av_packet_alloc());
  FramePtr frame(ff().av_frame_alloc());
  auto drain = [&] {
    while (ff().avcodec_receive_frame(ctx.get(), frame.get()) == 0) {
      convert(frame.get());
      ff().av_frame_unref(frame.get());
    }
  };
  while (!interrupted->load() && clip->frames() < maxFrames && ff().av_read_frame(fmt.get(), pkt.get()) >= 0) {
    if (pkt->stream_index == stream && ff().avcodec_send_packet(ctx.get(), pkt.get()) >= 0) drain();
    ff().av_packet_unref(pkt.get());
  }
  // The null packet makes the decoder release the frames it held back, and only after those have
  // gone through the resampler can convert(nullptr) empty it. The resize then cuts what ran past
  // the limit, which the loop tests only between packets.
  ff().avcodec_send_packet(ctx.get(), nullptr);
  drain();
  convert(nullptr);
  clip->samples.resize(std::min(clip->samples.size(), maxFrames * static_cast<size_t>(clip->channels)));
  if (clip->samples.empty()) return nullptr;
  return clip;
}

}  // namespace

// The picture side of one decoder thread's work.
struct VideoStream {
  explicit VideoStream(VideoDecoder& decoder) : owner(decoder) {}
  VideoDecoder& owner;
  FormatPtr fmt;
  CodecPtr ctx;
  int stream = -1;
  SwsContext* sws = nullptr;
  double timeBase = 0.0;
  int64_t startPts = 0;
  double frameDuration = 0.04;

  ~VideoStream() { ff().sws_freeContext(sws); }

  bool open(const std::string& path, std::string& error) {
    fmt = openLocal(path, &owner.interrupted_, error);
    if (!fmt) return false;
    ctx = openCodec(fmt.get(), AVMEDIA_TYPE_VIDEO, stream, error);
    if (!ctx) return false;
    if (ctx->width <= 0 || ctx->height <= 0 || ctx->width > kMaxVideoSide || ctx->height > kMaxVideoSide) {
      error = "picture size " + std::to_string(ctx->width) + "x" + std::to_string(ctx->height) +
              " outside 1.." + std::to_string(kMaxVideoSide);
      return false;
    }
    const AVStream* st = fmt->streams[stream];
    timeBase = av_q2d(st->time_base);
    startPts = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time;
    const AVRational rate = ff().av_guess_frame_rate(fmt.get(), const_cast<AVStream*>(st), nullptr);
    // The length of one picture is the inverse of the rate: 30000/1001 a second gives about 0.0334
    // s. The clamp keeps the divisions by frameDuration in bounds; without a rate the default of
    // 0.04 stands.
    if (rate.num > 0 && rate.den > 0) frameDuration = std::clamp(av_q2d(av_inv_q(rate)), 0.001, 10.0);
    // What the file claims, until a pass over it has counted; a day at most.
    double length = 0.0;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) length = static_cast<double>(st->duration) * timeBase;
    else if (fmt->duration > 0) length = static_cast<double>(fmt->duration) / AV_TIME_BASE;
    length = std::min(length, 86400.0);
    const int64_t count = st->nb_frames > 0 ? std::min<int64_t>(st->nb_frames, std::llround(86400.0 / frameDuration))
                                            : std::llround(length / frameDuration);
    std::lock_guard lock(owner.mutex_);
    owner.status_.width = ctx->width;
    owner.status_.height = ctx->height;
    owner.status_.length = length;
    owner.status_.frameCount = count;
    return true;
  }

  // One pass over the file from its start; queues its pictures. Returns the number of pictures
  // the pass spans (the last index + 1; a damaged picture leaves a gap), or -1 on stop.
  int64_t pass(double passStart, double& lastStamp) {
    PacketPtr pkt(ff().av_packet_alloc());
    FramePtr frame(ff().av_frame_alloc());
    int64_t index = -1;
    double leap = 0.0;
    bool stopped = false;
    auto drain = [&] {
      while (!stopped && ff().avcodec_receive_frame(ctx.get(), frame.get()) == 0) {
        const int64_t pts = frame->best_effort_timestamp;
        // Pictures are shown in order: a stamp never goes back, an index only goes up. A leap
        // ahead is closed up, for this picture and the rest, so a file cannot park the player
        // on one picture for ages.
        const double previous = index < 0 ? 0.0 : lastStamp - passStart;
        // Seconds into this pass, less the leaps closed so far. With a frameDuration of 0.04 and
        // the previous picture at 1.0, a stamp of 5.0 is over the gap: leap becomes 3.96 and the
        // picture lands at 1.04. The next, stamped 5.04, lands at 1.08. The stamps become doubles
        // before the subtraction, which could overflow as integers.
        double local = (pts == AV_NOPTS_VALUE ? (index + 1) * frameDuration : (static_cast<double>(pts) - static_cast<double>(startPts)) * timeBase) - leap;
        if (local > previous + kMaxPictureGap) {
          leap += local - (previous + frameDuration);
          local = previous + frameDuration;
        }
        local = std::max(local, previous);
        // The index follows the time, so lost pictures leave a gap: after index 3, a picture at
        // 0.24 with a frameDuration of 0.04 gets 6. Two pictures with the same time still get
        // different numbers, through index + 1.
        index = std::max(index + 1, static_cast<int64_t>(std::llround(local / frameDuration)));
        lastStamp = passStart + local;
        if (!queue(*frame, index, lastStamp, passStart)) stopped = true;
        ff().av_frame_unref(frame.get());
      }
    };
    while (!stopped && ff().av_read_frame(fmt.get(), pkt.get()) >= 0) {
      // A damaged packet is skipped; the decoder picks up at the next key picture.
      if (pkt->stream_index == stream && ff().avcodec_send_packet(ctx.get(), pkt.get()) >= 0) drain();
      ff().av_packet_unref(pkt.get());
    }
    if (!stopped) {
      ff().avcodec_send_packet(ctx.get(), nullptr);
      drain();
    }
    // An interrupted read ends the loop just as the end of the file does, so the flag is tested
    // here; otherwise a cut-off pass would be counted as a whole one.
    return stopped || owner.interrupted_ ? -1 : index + 1;
  }

  bool rewind() {
    // The null packet that ended the pass left the decoder drained, and it takes no more packets
    // until it is flushed. The backward seek lands on a key picture at or before the start, where
    // decoding can begin.
    ff().avcodec_flush_buffers(ctx.get());
    return ff().av_seek_frame(fmt.get(), stream, startPts, AVSEEK_FLAG_BACKWARD) >= 0;
  }

  bool queue(const AVFrame& frame, int64_t index, double stamp, double passStart) {
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxVideoSide || frame.height > kMaxVideoSide)
      return true;  // a picture that changed to a size we refuse is left out
    // Sizes are equal on both sides, so only the pixel format changes. The context is reused until
    // the size or format of the pictures changes in mid-stream.
    sws = ff().sws_getCachedContext(sws, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                               frame.width, frame.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) return true;
    VideoDecoder::Picture p;
    p.rgba = owner.freeBuffer();
    p.rgba.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    p.width = frame.width;
    p.height = frame.height;
    p.index = index;
    p.stamp = stamp;
    p.passStart = passStart;
    uint8_t* dst[4] = {p.rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {frame.width * 4, 0, 0, 0};
    ff().sws_scale(sws, frame.data, frame.linesize, 0, frame.height, dst, dstStride);
    return owner.queuePicture(std::move(p));
  }
};

VideoDecoder::VideoDecoder(std::string path, bool loop) : path_(std::move(path)), loop_(loop) {
  thread_ = std::thread([this] { run(); });
}

VideoDecoder::~VideoDecoder() {
  {
    // stop_ is set under the mutex so that queuePicture cannot test it, miss the change and then
    // sleep through the notify. interrupted_ ends file reads, which do not look at stop_. The join
    // comes before the members the thread uses are destroyed.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  interrupted_ = true;
  changed_.notify_all();
  thread_.join();
}

void VideoDecoder::fail(std::string why) {
  std::lock_guard lock(mutex_);
  status_.failed = true;
  status_.finished = true;
  status_.error = std::move(why);
  changed_.notify_all();
}

void VideoDecoder::run() {
  decode();
  std::lock_guard lock(mutex_);
  status_.finished = true;
  changed_.notify_all();
}

void VideoDecoder::decode() {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return fail("no such file");
  if (!std::filesystem::is_regular_file(path_, ec)) return fail("not a file");
  // On failure file_size returns the largest value, not 0, so ec has to be tested as well, and
  // after the call that sets it.
  if (std::filesystem::file_size(path_, ec) == 0 || ec) return fail("empty file");
  std::string error;
  if (!ffmpeg::api(error)) return fail(error);

  // Made only after the check above, since even its destructor calls into FFmpeg.
  VideoStream video(*this);
  if (!video.open(path_, error)) return fail(error);
  // Stored before the first picture is queued, so once a picture is waiting sound() already gives
  // its final answer.
  std::shared_ptr<const AudioClip> sound = decodeSound(path_, &interrupted_);
  {
    std::lock_guard lock(mutex_);
    sound_ = std::move(sound);
  }

  double passStart = 0.0;
  for (int pass = 0;; ++pass) {
    double lastStamp = passStart;
    const int64_t pictures = video.pass(passStart, lastStamp);
    if (pictures < 0) return;  // stopped
    if (pictures == 0) {
      if (pass == 0) fail("no pictures could be decoded");
      return;
    }
    // The last picture is shown for one frameDuration too: 250 pictures of 0.04 s end with a stamp
    // of 9.96, so passEnd is 10.0. A loop starts its next pass there, which keeps stamps rising
    // across passes.
    const double passEnd = lastStamp + video.frameDuration;
    {
      std::lock_guard lock(mutex_);
      if (pass == 0) {
        status_.frameCount = pictures;
        status_.length = passEnd;
      }
      status_.endStamp = passEnd;
    }
    if (!loop_ || !video.rewind()) return;
    passStart = passEnd;
  }
}

bool VideoDecoder::queuePicture(Picture&& picture) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || queue_.size() < kAhead; });
  if (stop_) return false;
  queue_.push_back(std::move(picture));
  changed_.notify_all();
  return true;
}

std::vector<uint8_t> VideoDecoder::freeBuffer() {
  std::lock_guard lock(mutex_);
  if (free_.empty()) return {};
  std::vector<uint8_t> b = std::move(free_.back());
  free_.pop_back();
  return b;
}

VideoDecoder::Status VideoDecoder::status() {
  std::lock_guard lock(mutex_);
  Status s = status_;
  s.waiting = !queue_.empty();
  return s;
}

std::shared_ptr<const AudioClip> VideoDecoder::sound() {
  std::lock_guard lock(mutex_);
  return sound_;
}

void VideoDecoder::waitForPicture(bool wait) {
  if (!wait) return;
  std::unique_lock lock(mutex_);
  // Also returns when decoding has finished or after kMaxWait, so coming back from here does not
  // prove that a picture is queued.
  changed_.wait_for(lock, kMaxWait, [this] { return !queue_.empty() || status_.finished; });
}

bool VideoDecoder::takeDue(double clock, bool wait, Picture& out) {
  std::unique_lock lock(mutex_);
  // Fixed once, before the loop, so that repeated wake-ups cannot stretch the wait beyond
  // kMaxWait.
  const auto deadline = std::chrono::steady_clock::now() + kMaxWait;
  bool took = false;
  for (;;) {
    // Takes out every due picture but leaves only the newest in out. Slack aside, with 0.00, 0.04,
    // 0.08 and 0.12 queued and a clock of 0.09, out ends up with 0.08 and 0.12 stays queued.
    while (!queue_.empty() && queue_.front().stamp <= clock + kDueSlack) {
      // The swap leaves the picture out held before in the queue's front slot, so its buffer is
      // the one that goes to free_ for the decoder to fill again.
      std::swap(out, queue_.front());
      free_.push_back(std::move(queue_.front().rgba));
      queue_.pop_front();
      took = true;
    }
    changed_.notify_all();  // room ahead again
    // Caught up once a picture of the future is queued, or none will come.
    if (!wait || !queue_.empty() || status_.finished) break;
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) break;
  }
  return took;
}

}  // namespace sp
