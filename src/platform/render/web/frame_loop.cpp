#include "platform/render/frame_loop.h"

#include <emscripten.h>

#include "platform/render/frame_limiter.h"

namespace sp {

namespace {

struct Loop {
  std::function<bool(FrameLimiter&)> frame;
  std::function<int()> done;
  FrameLimiter limiter{0};  // uncapped: the animation frames pace
};

void onAnimationFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (loop->frame(loop->limiter)) return;
  emscripten_cancel_main_loop();
  emscripten_force_exit(loop->done());
}

}  // namespace

std::optional<int> runFrameLoop(std::function<int()>, std::function<bool(FrameLimiter&)> frame,
                                std::function<int()> done) {
  static Loop loop;
  loop.frame = std::move(frame);
  loop.done = std::move(done);
  // No simulated infinite loop: its unwinding exception would run the caller's destructors.
  emscripten_set_main_loop_arg(onAnimationFrame, &loop, 0, 0);
  return std::nullopt;
}

}  // namespace sp
