#include "platform/render/frame_limiter.h"

#include <thread>

namespace sp {

void FrameLimiter::setTargetFps(int fps) {
  fps_ = fps > 0 ? fps : 0;
  period_ = fps_ > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_))
                     : Clock::duration::zero();
  started_ = false;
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
