#pragma once
// VideoPlayer: plays a local video file (MP4, Matroska/WebM) into a texture that a RawImage
// shows, with the file's sound through the engine's audio.
//
//   auto& player = object.addComponent<VideoPlayer>();
//   rawImage.texture = player.texture();       // the same texture for the player's whole life
//   player.source = dataDir.pathOf("VideoCrossPromo_0.mp4").string();
//   player.isLooping = false;
//   player.play();                              // (re)starts source from its beginning
//   ... each frame: player.time(), player.frame(), player.frameCount(), player.ended()
//
// Time. The player's clock starts when the first picture is ready and then advances every
// frame by the engine's frame time: scaled time, or unscaled time when unscaledTime is set.
// time() is the clock in seconds since the start of the current pass (0 again after each loop).
// frame() is the index of the picture shown (0 = the first; -1 before the first is shown);
// it never passes frameCount() - 1. frameCount() is the video's number of pictures: the
// container's count (MP4 has one) or the duration times the frame rate, and the exact decoded
// count once the decoder has reached the end of the file.
//
// The end. A non-looping player that has shown its last picture for that picture's duration
// stops by itself: isPlaying() turns false and ended() turns true, with frame() left at the
// last picture and the texture showing it. A looping player wraps to the start and never
// ends. ended() is also true, right after play(), for a file that is missing, empty, cut
// short before its first picture or not a video: the reason is logged once as a warning
// ("VideoPlayer: cannot play <path>: <reason>") and kept in error(). stop() ends nothing: it
// halts the player (isPlaying() false, ended() false) and keeps the last picture.
//
// Threads. Reading and decoding run on a thread of the player's own; the main thread, in the
// player's update, takes the newest picture that is due and hands its pixels to the texture
// (a swap, no copy); the renderer uploads it when it draws. Pictures that fell due in the same
// frame are skipped, never queued up. In a deterministic run (headless, scripts, tests, see
// VideoSystem) the update waits for the due picture instead, so that the same frames show the
// same pictures on every run; it never waits for ever. In the browser the page's <video>
// element decodes on its own time, held to the player's clock, and the renderer draws its
// picture straight into the texture; nothing waits there.
//
// Sound. The file's first audio track is decoded once, at play, and played through the
// AudioSystem as the clock starts, at volume x the listener volume (the game's sound setting).
// mute silences it; it may be changed while playing. While following scaled time at a time
// scale other than 1 the sound pauses, and resumes in step when the scale is back to 1.
//
// Limits: pictures up to kMaxVideoSide on each side, at most 1 s after the one before; sound up
// to kMaxVideoSoundSeconds (the rest of a longer track is silent), at most 48 kHz. Only
// local files are opened, in the container formats above (never playlists or other files).
// The object being deactivated or destroyed stops the player.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/system.h"
#include "platform/media/video_decoder.h"

namespace sp {

struct AudioClip;
class AudioSystem;
struct Texture;

inline constexpr int kMaxVideoSide = 2048;
inline constexpr double kMaxVideoSoundSeconds = 120.0;

class VideoPlayer : public Component {
  SP_COMPONENT(VideoPlayer)
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  std::string source;  // path of a local video file
  bool isLooping = false;
  bool unscaledTime = false;
  bool mute = false;
  float volume = 1.0f;  // 0..1, times the listener volume

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  bool ended() const { return ended_; }
  const std::string& error() const { return error_; }

  double time() const;
  int64_t frame() const { return frame_; }
  int64_t frameCount() const { return frameCount_; }
  // The duration of one pass in seconds (0 until known).
  double length() const { return length_; }
  // The size of the pictures shown (0 before the first).
  int width() const { return width_; }
  int height() const { return height_; }
  bool hasSound() const;

  // The target: RGBA pixels of the picture shown, row 0 at the top; one black pixel until the
  // first picture of the first play. Its version goes up with every new picture.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 protected:
  void update() override;
  void onDisable() override;

 private:
  void finish(const std::string& error);
  void takeDuePicture(bool wait);
  void startSound(double offset);
  float soundVolume(AudioSystem& sys) const;
  void keepSoundInStep(float timeScale);
  void stopSound();

  std::shared_ptr<Texture> texture_;
  std::unique_ptr<VideoDecoder> decoder_;
  VideoDecoder::Picture picture_;  // the last taken picture's buffer, passed back on the next take
  std::shared_ptr<const AudioClip> sound_;
  bool playing_ = false;
  bool ended_ = false;
  bool clockRunning_ = false;
  double clock_ = 0.0;       // seconds since the clock started, over all passes
  double passStart_ = 0.0;   // clock at which the current pass began
  int64_t frame_ = -1;
  int width_ = 0;
  int height_ = 0;
  int64_t frameCount_ = 0;
  double length_ = 0.0;
  std::string error_;
  int voice_ = 0;
  bool resumeSound_ = false;
};

// How players present pictures. Real time (a window): never wait for the decoder, show what is
// ready. Deterministic (headless runs, scripts, tests): wait for the due picture. Without an
// installed VideoSystem players are deterministic.
class VideoSystem : public System {
 public:
  explicit VideoSystem(bool realTime) : realTime_(realTime) {}
  bool realTime() const { return realTime_; }

 private:
  bool realTime_;
};

}  // namespace sp
