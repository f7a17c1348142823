#pragma once
// The GPU's time for each frame, from timer queries (core in desktop GL 3.3; on ES 3.0 only with
// EXT_disjoint_timer_query). Results are read a few frames late, when they are ready, so the
// timer never makes the game wait for the GPU.
#include <array>
#include <optional>

#include "platform/render/gl/gl.h"

namespace sp::gl {

class FrameTimer {
 public:
  // Whether the context can time frames.
  static bool supported();

  FrameTimer();
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  void begin();
  void end();
  // The latest finished frame's GPU time, once one is ready; nothing when the GPU's clock
  // jumped meanwhile (ES's "disjoint": the results would be wrong).
  std::optional<double> lastMs() const { return lastMs_; }

 private:
  static constexpr size_t kQueries = 4;  // at most two frames in flight, and room to spare
  std::array<GLuint, kQueries> queries_{};
  std::array<bool, kQueries> pending_{};
  size_t next_ = 0;
  bool open_ = false;
  bool es_ = false;
  std::optional<double> lastMs_;
};

}  // namespace sp::gl
