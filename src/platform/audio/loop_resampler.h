#pragma once
// Reads a looping clip at a playback speed: frame by frame from a fractional position,
// interpolating between neighbours and wrapping at the end, so a loop's pitch can change
// while it plays. Interleaved 16-bit samples.
#include <cstddef>
#include <cstdint>

namespace sp {

// Fills out (outFrames frames) from pcm (frames frames of channels samples) starting at
// position, which moves on by speed per output frame and is left where the next call
// continues. frames must be at least 1.
void resampleLoop(const int16_t* pcm, size_t frames, int channels, double& position, double speed,
                  int16_t* out, size_t outFrames);

}  // namespace sp
