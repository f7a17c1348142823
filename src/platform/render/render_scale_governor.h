#pragma once
// Picks the 3D scene's render scale from what frames cost, so that a slow GPU (or a software
// rasteriser) keeps its frame rate by shading fewer pixels rather than by showing less. Frame
// times in, a scale out; nothing here knows about GL or the clock.
//
// Over budget (the median of half a second's frames, or of the last eight when 20 % over), the
// scale drops at once, by as much as the overrun suggests (pixels cost about the square of the
// scale), at most two steps; with room (the 90th percentile of one to two seconds' frames, grown
// by the next step's extra pixels, under 85 % of the budget) it rises one step, at most one a
// second. A rise that has to be taken back within five seconds makes the next rise wait twice as
// long (up to half a minute), so it does not go back and forth. After each change a few frames
// are let through unjudged: two frames are in flight, so a change shows a frame late.
#include <vector>

namespace sp {

class RenderScaleGovernor {
 public:
  static constexpr float kStep = 0.05f;

  struct FrameTime {
    double intervalMs = 0.0;  // from the previous presented frame to this one
    double costMs = 0.0;      // the frame's own work: the GPU's time, or the interval less any sleep
  };

  explicit RenderScaleGovernor(double budgetMs);

  void addFrame(FrameTime frame);
  // Keeps the scale and counts no frame for this long (a level's first second, a loading screen):
  // what frames cost there says nothing about the frames that follow.
  void hold(double seconds);

  float scale() const { return scale_; }
  double budgetMs() const { return budgetMs_; }

 private:
  void change(float to);
  void announce(double elapsedMs);

  double budgetMs_;
  float scale_ = 1.0f;
  double holdMs_ = 0.0;
  std::vector<double> costs_;  // since the last change or hold
  double sinceChangeMs_ = 0.0;
  int framesSinceChange_ = 0;
  bool lastWasRise_ = false;
  double riseWaitMs_;
  // The log says each change, at most one line a second.
  float announced_ = 1.0f;
  double sinceAnnounceMs_ = 0.0;
};

}  // namespace sp
