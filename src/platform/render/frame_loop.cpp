/*
 * Calls frame on the caller's thread at least once and never sleeps itself, so only frame's own
 * waiting paces it.
 */
#include "platform/render/frame_loop.h"

#include "platform/render/frame_limiter.h"

namespace sp {

std::optional<int> runFrameLoop(std::function<int()> targetFps, std::function<bool(FrameLimiter&)> frame,
                                std::function<int()> done) {
  FrameLimiter limiter(targetFps());
  do limiter.setTargetFps(targetFps());
  while (frame(limiter));
  return done();
}

}  // namespace sp
