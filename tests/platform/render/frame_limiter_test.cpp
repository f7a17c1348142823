#include "platform/render/frame_limiter.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

// The main loop sets the rate every frame; that must not restart the frame clock.
TEST(FrameLimiter, SettingTheRateEveryFrameKeepsFrameTimes) {
  FrameLimiter limiter(500);
  EXPECT_EQ(limiter.wait(), 0.0);
  // A late frame is made up by a shorter next one, so only the sum is fixed: five 2 ms frames.
  // (Re-setting the rate once restarted the schedule and made every frame 0 s long.)
  double sum = 0.0;
  for (int i = 0; i < 5; ++i) {
    limiter.setTargetFps(500);
    const double dt = limiter.wait();
    EXPECT_GT(dt, 0.0) << "frame " << i;
    sum += dt;
  }
  EXPECT_GE(sum, 0.0095);
  limiter.setTargetFps(0);
  EXPECT_EQ(limiter.targetFps(), 0);
  EXPECT_GT(limiter.wait(), 0.0);
  limiter.setTargetFps(-5);
  EXPECT_EQ(limiter.targetFps(), 0);
}

}  // namespace
}  // namespace sp
