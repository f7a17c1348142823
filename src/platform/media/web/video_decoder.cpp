#include "platform/media/video_decoder.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/media/video_player.h"

// The page has no FFmpeg: the browser's own decoder plays the file in a <video> element of the
// decoder's own, muted (a muted video may start without a tap, and the sound goes through the
// engine's audio, as on the desktop). Each new picture is drawn straight from the element into
// the texture when the renderer draws (Texture::fill), never read back into memory. The sound
// track is decoded once by Web Audio. The element follows the player's clock: it pauses while
// ahead of it, so a slow frame rate (a script's 1/60 s frames on a slow machine) sees the
// video at the player's pace. What the browser cannot play fails as an undecodable file does
// on the desktop, and the promotion shows its end picture.

// Per element, in the page (Module.skyparkVideos, by handle): the element, its object URL,
// the error, the pictures presented (each frame callback), the pass and the sound.
EM_JS(void, sp_video_open, (int handle, const char* path, int loop), {
  var videos = Module["skyparkVideos"] = Module["skyparkVideos"] || {};
  var bytes = FS.readFile(UTF8ToString(path));
  var v = document.createElement("video");
  var s = {v: v, url: URL.createObjectURL(new Blob([bytes])), error: "", presented: 0, taken: 0,
           mediaTime: 0, step: 0, index: -1, passStart: 0, counted: 0, held: false,
           sound: 0, audio: null};
  videos[handle] = s;
  v.muted = true;
  v.playsInline = true;
  v.loop = !!loop;
  v.preload = "auto";
  var failed = function(why) { if (!s.error) s.error = why; };
  v.addEventListener("error", function() {
    var e = v.error;
    var what = !e ? "cannot be played" : e.code === 4 ? "not a video the browser plays" :
               e.code === 3 ? "cannot be decoded" : "cannot be read";
    failed(what + (e && e.message ? " (" + e.message + ")" : ""));
  });
  // The end of a pass (a looping element seeks back to its start) with no picture shown.
  var empty = function() { if (s.presented === 0) failed("no pictures could be decoded"); };
  v.addEventListener("ended", empty);
  v.addEventListener("seeking", empty);
  var picture = function(t) {
    if (t < s.mediaTime - 1e-3) {
      if (s.counted === 0) s.counted = s.index + 1;
      s.passStart += v.duration;
      s.index = -1;
    } else if (s.presented > 0 && t > s.mediaTime + 1e-4) {
      s.step = s.step > 0 ? Math.min(s.step, t - s.mediaTime) : t - s.mediaTime;
    }
    s.mediaTime = t;
    s.index = Math.max(s.index + 1, Math.round(t / (s.step > 0 ? s.step : 0.04)));
    s.presented++;
  };
  s.play = function() {
    v.play().catch(function(e) {
      if (e.name !== "AbortError") failed("the browser refused to play it (" + e.name + ": " + e.message + ")");
    });
  };
  if (v.requestVideoFrameCallback) {
    var onFrame = function(now, meta) {
      if (videos[handle] !== s) return;
      picture(meta.mediaTime);
      v.requestVideoFrameCallback(onFrame);
    };
    v.requestVideoFrameCallback(onFrame);
  } else {
    s.poll = function() {
      if (v.readyState >= 2 && v.currentTime !== s.mediaTime) picture(v.currentTime);
    };
  }
  v.src = s.url;
  s.play();
  var context = new OfflineAudioContext(1, 1, 44100);
  context.decodeAudioData(bytes.buffer).then(function(audio) {
    s.audio = audio;
    s.sound = 2;
  }, function() { s.sound = 1; });
});

// The element's state into out, in the order of Field below.
EM_JS(void, sp_video_poll, (int handle, double* out), {
  var s = Module["skyparkVideos"][handle];
  var v = s.v;
  if (s.poll) s.poll();
  var length = isFinite(v.duration) ? v.duration : 0;
  var step = s.step > 0 ? s.step : 0.04;
  var frames = s.counted > 0 ? s.counted : Math.round(length / step);
  var ended = v.ended && !v.loop;
  var a = s.audio;
  HEAPF64.set([s.error ? 1 : 0, v.videoWidth, v.videoHeight, length, frames, ended ? 1 : 0,
               s.passStart + (ended ? length : s.mediaTime), s.presented > s.taken ? 1 : 0, s.index,
               s.passStart + s.mediaTime, s.passStart, s.sound, a ? a.sampleRate : 0,
               a ? Math.min(a.numberOfChannels, 2) : 0, a ? a.length : 0, s.presented], out >> 3);
});

EM_JS(void, sp_video_error, (int handle, char* out, int size), {
  stringToUTF8(Module["skyparkVideos"][handle].error, out, size);
});

// The picture presented last counts as taken.
EM_JS(void, sp_video_take, (int handle), {
  var s = Module["skyparkVideos"][handle];
  s.taken = s.presented;
});

// Pauses the element while it is ahead of the clock (seconds into the pass), plays it again
// once the clock has caught up.
EM_JS(void, sp_video_follow, (int handle, double clock), {
  var s = Module["skyparkVideos"][handle];
  var v = s.v;
  var ahead = v.currentTime - clock;
  if (!v.paused && ahead > 0.1) {
    v.pause();
    s.held = true;
  } else if (s.held && ahead <= 0) {
    s.held = false;
    s.play();
  }
});

// The first frames of the sound track (at most two channels) into out as 16-bit samples, then
// the page lets go of it.
EM_JS(void, sp_video_sound, (int handle, int16_t* out, int frames), {
  var s = Module["skyparkVideos"][handle];
  var a = s.audio;
  var channels = Math.min(a.numberOfChannels, 2);
  for (var c = 0; c < channels; ++c) {
    var data = a.getChannelData(c);
    for (var i = 0; i < frames; ++i) {
      var x = Math.max(-1, Math.min(1, data[i]));
      HEAP16[(out >> 1) + i * channels + c] = Math.round(x * 32767);
    }
  }
  s.audio = null;
  s.sound = 3;
});

// Draws the element's picture into the bound texture; nothing once the element is gone.
EM_JS(void, sp_video_fill, (int handle), {
  var s = Module["skyparkVideos"] && Module["skyparkVideos"][handle];
  if (s && s.v.readyState >= 2)
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, s.v);
});

EM_JS(void, sp_video_close, (int handle), {
  var videos = Module["skyparkVideos"];
  var s = videos[handle];
  delete videos[handle];
  s.v.pause();
  s.v.removeAttribute("src");
  s.v.load();
  URL.revokeObjectURL(s.url);
});

namespace sp {
namespace {

// What sp_video_poll writes, in its order.
enum Field {
  kError, kWidth, kHeight, kLength, kFrameCount, kEnded, kEndStamp, kFresh, kIndex, kStamp, kPassStart,
  kSound,  // 0 decoding, 1 none, 2 ready to copy, 3 copied
  kSoundRate, kSoundChannels, kSoundFrames, kPictures, kFields
};
using Element = std::array<double, kFields>;

// The page's handle of each decoder's element: never reused, so a texture's fill left over
// from an old player finds nothing rather than another player's video.
std::unordered_map<const VideoDecoder*, int>& handles() {
  static std::unordered_map<const VideoDecoder*, int> map;
  return map;
}

int handleOf(const VideoDecoder* decoder) {
  const auto it = handles().find(decoder);
  return it == handles().end() ? 0 : it->second;
}

Element poll(int handle) {
  Element e{};
  sp_video_poll(handle, e.data());
  return e;
}

}  // namespace

VideoDecoder::VideoDecoder(std::string path, bool loop) : path_(std::move(path)), loop_(loop) {
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) fail("no such file");
  else if (!std::filesystem::is_regular_file(path_, ec)) fail("not a file");
  else if (std::filesystem::file_size(path_, ec) == 0 || ec) fail("empty file");
  if (status_.failed) return;
  static int next = 0;
  const int handle = ++next;
  handles()[this] = handle;
  sp_video_open(handle, path_.c_str(), loop_ ? 1 : 0);
}

VideoDecoder::~VideoDecoder() {
  if (const int handle = handleOf(this)) {
    sp_video_close(handle);
    handles().erase(this);
  }
}

void VideoDecoder::fail(std::string why) {
  status_.failed = true;
  status_.finished = true;
  status_.error = std::move(why);
}

VideoDecoder::Status VideoDecoder::status() {
  const int handle = handleOf(this);
  if (!handle || status_.failed) return status_;
  const Element e = poll(handle);
  const bool shown = e[kPictures] > 0;
  if (e[kError] != 0.0 && !shown) {
    char why[512] = {};
    sp_video_error(handle, why, sizeof why);
    fail(why);
    return status_;
  }
  if (e[kWidth] > kMaxVideoSide || e[kHeight] > kMaxVideoSide) {
    fail("picture size " + std::to_string(static_cast<int>(e[kWidth])) + "x" + std::to_string(static_cast<int>(e[kHeight])) +
         " outside 1.." + std::to_string(kMaxVideoSide));
    return status_;
  }
  if (e[kSound] == 2.0) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(path_).filename().string();
    clip->sampleRate = static_cast<int>(e[kSoundRate]);
    clip->channels = static_cast<int>(e[kSoundChannels]);
    const double most = kMaxVideoSoundSeconds * e[kSoundRate];
    const int frames = static_cast<int>(std::min(e[kSoundFrames], most));
    clip->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(clip->channels));
    sp_video_sound(handle, clip->samples.data(), frames);
    if (!clip->samples.empty()) sound_ = std::move(clip);
  }
  status_.width = static_cast<int>(e[kWidth]);
  status_.height = static_cast<int>(e[kHeight]);
  status_.length = e[kLength];
  status_.frameCount = static_cast<int64_t>(e[kFrameCount]);
  // A picture counts once the sound is settled, as on the desktop; an error after the first
  // pictures ends the video where it is.
  status_.waiting = e[kFresh] != 0.0 && e[kSound] != 0.0 && e[kWidth] > 0 && e[kHeight] > 0;
  status_.finished = e[kEnded] != 0.0 || e[kError] != 0.0;
  status_.endStamp = e[kEndStamp];
  return status_;
}

std::shared_ptr<const AudioClip> VideoDecoder::sound() { return sound_; }

// The browser decodes on its own time: nothing to wait for here.
void VideoDecoder::waitForPicture(bool) {}

bool VideoDecoder::takeDue(double clock, bool, Picture& out) {
  const int handle = handleOf(this);
  if (!handle) return false;
  const Status s = status();
  if (s.failed) return false;
  const Element e = poll(handle);
  sp_video_follow(handle, clock - e[kPassStart]);
  if (!s.waiting) return false;
  sp_video_take(handle);
  out.rgba.clear();
  out.width = s.width;
  out.height = s.height;
  out.index = static_cast<int64_t>(e[kIndex]);
  out.stamp = e[kStamp];
  out.passStart = e[kPassStart];
  out.fill = [handle] { sp_video_fill(handle); };
  return true;
}

}  // namespace sp
