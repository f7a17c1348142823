#include "platform/render/frame_limiter.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

// The main loop sets the rate every frame; that must not restart the frame clock.
TEST(FrameLimiter, SettingTheRateEveryFrameKeepsFrameTimes) {
  FrameLimiter limiter(500);
  EXPECT_EQ(limiter.wait(), 0.0);
  for (int i = 0; i < 5; ++i) {
    limiter.setTargetFps(500);
    EXPECT_GE(limiter.wait(), 0.0015) << "frame " << i;  // 2 ms frames, never none
  }
  limiter.setTargetFps(0);
  EXPECT_EQ(limiter.targetFps(), 0);
  EXPECT_GT(limiter.wait(), 0.0);
  limiter.setTargetFps(-5);
  EXPECT_EQ(limiter.targetFps(), 0);
}

}  // namespace
}  // namespace sp
