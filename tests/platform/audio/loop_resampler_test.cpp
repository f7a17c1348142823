// Reading a loop at a playback speed: what the mixer's pitch effect hands the device.
#include "platform/audio/loop_resampler.h"

#include <gtest/gtest.h>

#include <vector>

namespace sp {
namespace {

TEST(LoopResampler, SpeedSkipsOrInterpolatesAndWrapsRoundTheLoop) {
  const std::vector<int16_t> ramp{0, 100, 200, 300};  // mono, four frames
  struct Case {
    double start, speed;
    std::vector<int16_t> out;
    double end;
  };
  const Case cases[] = {
      {0.0, 1.0, {0, 100, 200, 300, 0, 100}, 2.0},    // as recorded, round the end
      {0.0, 2.0, {0, 200, 0, 200}, 0.0},              // an octave up: every other frame
      {0.0, 0.5, {0, 50, 100, 150, 200}, 2.5},        // an octave down: halfway frames
      {3.0, 0.5, {300, 150, 0}, 0.5},                 // between the last frame and the first
      {9.0, 1.0, {100, 200}, 3.0},                    // a position past the end is taken round it
  };
  for (const Case& c : cases) {
    std::vector<int16_t> out(c.out.size());
    double pos = c.start;
    resampleLoop(ramp.data(), ramp.size(), 1, pos, c.speed, out.data(), out.size());
    EXPECT_EQ(out, c.out) << c.start << " x" << c.speed;
    EXPECT_DOUBLE_EQ(pos, c.end) << c.start << " x" << c.speed;
  }
}

TEST(LoopResampler, StereoFramesKeepTheirChannels) {
  const std::vector<int16_t> lr{10, -10, 20, -20, 30, -30};
  std::vector<int16_t> out(6);
  double pos = 0.5;
  resampleLoop(lr.data(), 3, 2, pos, 1.0, out.data(), 3);
  EXPECT_EQ(out, (std::vector<int16_t>{15, -15, 25, -25, 20, -20}));
}

}  // namespace
}  // namespace sp
