/*
 * Steps a fractional read position through a loop and blends the two nearest frames for each
 * output frame.
 */
#include "platform/audio/loop_resampler.h"

#include <cmath>

namespace sp {

void resampleLoop(const int16_t* pcm, size_t frames, int channels, double& position, double speed,
                  int16_t* out, size_t outFrames) {
  const size_t ch = static_cast<size_t>(channels);
  const double length = static_cast<double>(frames);
  double pos = std::fmod(position, length);
  if (pos < 0.0) pos += length;
  for (size_t f = 0; f < outFrames; ++f) {
    const size_t i0 = static_cast<size_t>(pos);
    // The last frame blends into the first: with 4 frames, position 3.5 mixes frames 3 and 0
    // equally, and a step of 1 then wraps 4.5 to 0.5.
    const size_t i1 = i0 + 1 < frames ? i0 + 1 : 0;
    const double t = pos - static_cast<double>(i0);
    for (size_t c = 0; c < ch; ++c) {
      const double a = pcm[i0 * ch + c], b = pcm[i1 * ch + c];
      out[f * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
    pos += speed;
    if (pos >= length) pos = std::fmod(pos, length);
  }
  position = pos;
}

}  // namespace sp
