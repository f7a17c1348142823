#pragma once
// Caps the frame rate where vsync doesn't (offscreen, or vsync refused): wait() sleeps until
// the next frame is due. Falling behind by more than a frame restarts the schedule instead of
// rushing to catch up.
#include <chrono>

namespace sp {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // fps <= 0: no cap.
  explicit FrameLimiter(int fps = 60) { setTargetFps(fps); }
  // Cheap to call every frame.
  void setTargetFps(int fps);
  int targetFps() const { return fps_; }

  // Sleeps until the next frame is due; returns the seconds since the previous call returned
  // (0 for the first call).
  double wait();
  // Whether wait() would sleep now.
  bool early() const { return started_ && fps_ > 0 && Clock::now() < next_; }

 private:
  int fps_ = 0;
  Clock::duration period_{};
  Clock::time_point next_{};
  Clock::time_point last_{};
  bool started_ = false;
};

}  // namespace sp
