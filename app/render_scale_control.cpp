/*
 * Runs one paced frame at a time and turns its timing into a render scale. The step waits on the
 * limiter, advances the engine, then hands the slept time to framePresented, which feeds the
 * governor and applies its scale to the renderer.
 */
#include "render_scale_control.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/frame_limiter.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/render_system.h"

using namespace sp;

namespace {
constexpr double kHoldSeconds = 1.0;
}

double defaultFrameBudgetMs(int refreshRateHz) { return 1000.0 / double(refreshRateHz > 0 ? refreshRateHz : 60); }

RenderScaleControl::RenderScaleControl(Engine& engine, RenderSystem& render, const GlRenderer& gl, double budgetMs)
    : engine_(engine), render_(render), gl_(gl), governor_(budgetMs) {}

void RenderScaleControl::step(FrameLimiter& limiter, bool first) {
  if (limiter.early()) render_.renderer().showPresented();
  const Clock::time_point before = Clock::now();
  const double waited = limiter.wait();
  const double sleptMs = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
  // The first frame has no wait to measure, so it takes one target interval, 1/60 s at 60 fps;
  // later ones are capped at 0.1 s.
  engine_.step(first ? 1.0f / float(std::max(1, limiter.targetFps())) : static_cast<float>(std::min(waited, 0.1)));
  if (first) render_.renderer().showPresented();  // the splash's card, as soon as it is drawn
  framePresented(sleptMs);
}

void RenderScaleControl::framePresented(double sleptMs) {
  const Clock::time_point now = Clock::now();
  const bool first = !started_;
  lastIntervalMs_ = first ? 0.0 : std::chrono::duration<double, std::milli>(now - lastPresent_).count();
  lastPresent_ = now;
  started_ = true;
  // The hold is renewed on every frame while a scene loads, so its second counts from the last
  // such frame.
  if (engine_.sceneLoading() || engine_.sceneSwitches() != sceneSwitches_) {
    sceneSwitches_ = engine_.sceneSwitches();
    governor_.hold(kHoldSeconds);
  }
  if (first) return;
  // With no GPU time, a 16 ms interval with 10 ms slept counts as 6 ms of work.
  const double busy = lastIntervalMs_ - sleptMs;
  governor_.addFrame({lastIntervalMs_, gl_.lastGpuFrameMs().value_or(busy)});
  render_.setRenderScale(governor_.scale());
}
