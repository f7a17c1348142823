#include "platform/render/frame_limiter.h"

#include <thread>

namespace sp {

// Cheap to call every frame: the schedule only changes when the rate does, and the time since
// the last frame keeps counting either way.
void FrameLimiter::setTargetFps(int fps) {
  fps = fps > 0 ? fps : 0;
  if (fps == fps_) return;
  fps_ = fps;
  period_ = fps_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_))
                     : Clock::duration::zero();
  next_ = last_ + period_;
}

double FrameLimiter::wait() {
  auto now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    next_ = now + period_;
    return 0.0;
  }
  if (fps_ > 0) {
    if (now < next_) {
      std::this_thread::sleep_until(next_);
      now = Clock::now();
    }
    next_ = (now - next_ > period_) ? now + period_ : next_ + period_;
  }
  const double dt = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace sp
