#pragma once
// A windowed run's frames, paced, and fed to the render scale governor: the time from one presented frame to
// the next, and as the frame's cost the GPU's time where the driver can time frames, or else
// that interval less what the frame limiter slept. Nothing is counted across a scene load or in
// the first second after one. Headless and scripted runs draw at scale 1 and have none of this,
// so their results never depend on the machine's speed.
#include <chrono>

#include "platform/render/render_scale_governor.h"

namespace sp {
class Engine;
class FrameLimiter;
class GlRenderer;
class RenderSystem;
}  // namespace sp

class RenderScaleControl {
 public:
  using Clock = std::chrono::steady_clock;

  RenderScaleControl(sp::Engine& engine, sp::RenderSystem& render, const sp::GlRenderer& gl, double budgetMs);

  // One frame as a windowed run makes it: the frame before shown at once if there is time to
  // sit idle (else when this one first draws), paced by the limiter, stepped, and timed. The
  // first frame goes out at once, counted as one frame (the limiter's schedule starts with it);
  // a long stall (a dragged window) must not become one huge physics step.
  void step(sp::FrameLimiter& limiter, bool first);
  // After each presented frame, with the time the frame limiter slept before it.
  void framePresented(double sleptMs);
  double lastIntervalMs() const { return lastIntervalMs_; }
  const sp::RenderScaleGovernor& governor() const { return governor_; }

 private:
  sp::Engine& engine_;
  sp::RenderSystem& render_;
  const sp::GlRenderer& gl_;
  sp::RenderScaleGovernor governor_;
  Clock::time_point lastPresent_{};
  bool started_ = false;
  long sceneSwitches_ = -1;
  double lastIntervalMs_ = 0.0;
};

// The budget when none is given: the display's refresh interval (60 Hz when it does not say).
double defaultFrameBudgetMs(int refreshRateHz);
