#include "platform/render/gl/frame_fence.h"

#include "platform/render/gl/gl.h"

namespace sp::gl {

namespace {
#if defined(__EMSCRIPTEN__)
// WebGL2 takes a zero timeout only, and the browser presents the frame after the callback
// anyway: one look, no wait.
constexpr GLuint64 kWaitNs = 0;
constexpr int kTries = 1;
#else
constexpr GLuint64 kWaitNs = 100'000'000;  // per try; a lost context must not hang the game
constexpr int kTries = 50;
#endif

void finish(GLsync sync) {
  GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
  for (int tries = 0; tries < kTries; ++tries) {
    const GLenum r = glClientWaitSync(sync, flags, kWaitNs);
    if (r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED || r == GL_WAIT_FAILED) break;
    flags = 0;
  }
  glDeleteSync(sync);
}
}  // namespace

FrameFence::~FrameFence() {
  if (previous_) glDeleteSync(static_cast<GLsync>(previous_));
}

void FrameFence::frameSubmitted() {
  GLsync current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (previous_) finish(static_cast<GLsync>(previous_));
  previous_ = current;
}

}  // namespace sp::gl
