#include "platform/render/gl/frame_timer.h"

#include "platform/render/gl/driver_info.h"

namespace sp::gl {

namespace {
// The same values in desktop GL and in EXT_disjoint_timer_query.
constexpr GLenum kTimeElapsed = 0x88BF;
constexpr GLenum kGpuDisjoint = 0x8FBB;
}  // namespace

// A software rasteriser's timer reads when its threads got round to the frame, which says less
// than the frame's own interval does; there the CPU's time is the GPU's.
bool FrameTimer::supported() { return !softwareRasteriser() && (!isEs() || hasExtension("GL_EXT_disjoint_timer_query")); }

FrameTimer::FrameTimer() : es_(isEs()) { glGenQueries(GLsizei(kQueries), queries_.data()); }

FrameTimer::~FrameTimer() { glDeleteQueries(GLsizei(kQueries), queries_.data()); }

void FrameTimer::begin() {
  if (open_) return;
  // Collect every result that is ready, oldest first, without waiting for any.
  for (size_t i = 0; i < kQueries; ++i) {
    const size_t k = (next_ + i) % kQueries;
    if (!pending_[k]) continue;
    GLuint ready = 0;
    glGetQueryObjectuiv(queries_[k], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready) break;
    GLuint ns = 0;  // 32 bits hold 4 s, far beyond a frame
    glGetQueryObjectuiv(queries_[k], GL_QUERY_RESULT, &ns);
    pending_[k] = false;
    lastMs_ = double(ns) * 1e-6;
  }
  if (es_) {
    GLint disjoint = 0;
    glGetIntegerv(kGpuDisjoint, &disjoint);
    if (disjoint) lastMs_.reset();
  }
  if (pending_[next_]) return;  // the GPU is four frames behind: skip timing this one
  glBeginQuery(kTimeElapsed, queries_[next_]);
  open_ = true;
}

void FrameTimer::end() {
  if (!open_) return;
  glEndQuery(kTimeElapsed);
  pending_[next_] = true;
  next_ = (next_ + 1) % kQueries;
  open_ = false;
}

}  // namespace sp::gl
