#include "platform/render/render_scale_governor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/render/render_types.h"

namespace sp {

namespace {
constexpr int kSettleFrames = 4;         // unjudged after a change
constexpr size_t kQuickWindow = 8;       // frames whose median far over budget drops at once
constexpr double kQuickOver = 1.2;
constexpr size_t kFallWindow = 30;       // frames whose median over budget drops
constexpr size_t kRiseFrames = 60;       // at least this many frames before a rise...
constexpr size_t kKeptFrames = 120;      // ...judged on up to this many
constexpr double kRiseWaitMs = 1000.0;   // ...and this long since the last change
constexpr double kMaxRiseWaitMs = 32000.0;
constexpr double kRegretMs = 5000.0;     // a fall this soon after a rise means the rise was wrong
constexpr double kForgiveMs = 10000.0;   // a rise that held this long lets the next come sooner
constexpr double kRiseQuantile = 0.9;   // the next step's frames, this many of them...
constexpr double kRiseHeadroom = 0.85;   // ...must fit this share of the budget
constexpr double kFallTarget = 0.95;     // a fall aims at this share of the budget

double quantile(std::vector<double> v, double q) {
  const auto k = static_cast<long>(std::min(v.size() - 1, size_t(q * double(v.size()))));
  std::nth_element(v.begin(), v.begin() + k, v.end());
  return v[size_t(k)];
}

// Scales are whole steps below 1, so that they compare exactly and read plainly in the log.
float onStep(double scale) {
  const double steps = std::round((1.0 - scale) / RenderScaleGovernor::kStep);
  return std::clamp(float(1.0 - steps * RenderScaleGovernor::kStep), kMinRenderScale, 1.0f);
}
}  // namespace

RenderScaleGovernor::RenderScaleGovernor(double budgetMs) : budgetMs_(budgetMs), riseWaitMs_(kRiseWaitMs) {}

void RenderScaleGovernor::hold(double seconds) {
  holdMs_ = std::max(holdMs_, seconds * 1000.0);
  costs_.clear();
}

void RenderScaleGovernor::change(float to) {
  if (to == scale_) return;
  const bool rise = to > scale_;
  if (!rise && lastWasRise_ && sinceChangeMs_ < kRegretMs) riseWaitMs_ = std::min(riseWaitMs_ * 2.0, kMaxRiseWaitMs);
  lastWasRise_ = rise;
  scale_ = to;
  costs_.clear();
  sinceChangeMs_ = 0.0;
  framesSinceChange_ = 0;
}

void RenderScaleGovernor::announce(double elapsedMs) {
  sinceAnnounceMs_ += elapsedMs;
  if (scale_ == announced_ || sinceAnnounceMs_ < 1000.0) return;
  char line[32];
  std::snprintf(line, sizeof line, "render scale %.2f", double(scale_));
  Log::info(line);
  announced_ = scale_;
  sinceAnnounceMs_ = 0.0;
}

void RenderScaleGovernor::addFrame(FrameTime frame) {
  announce(frame.intervalMs);
  if (holdMs_ > 0.0) {
    holdMs_ -= frame.intervalMs;
    return;
  }
  sinceChangeMs_ += frame.intervalMs;
  if (lastWasRise_ && sinceChangeMs_ >= kForgiveMs) {
    lastWasRise_ = false;
    riseWaitMs_ = std::max(kRiseWaitMs, riseWaitMs_ / 2.0);
  }
  if (++framesSinceChange_ <= kSettleFrames) return;
  costs_.push_back(frame.costMs);
  if (costs_.size() > kKeptFrames) costs_.erase(costs_.begin());

  if (scale_ > kMinRenderScale) {
    auto medianOfLast = [&](size_t n) {
      return costs_.size() < n ? 0.0 : quantile(std::vector<double>(costs_.end() - long(n), costs_.end()), 0.5);
    };
    const double quick = medianOfLast(kQuickWindow), steady = medianOfLast(kFallWindow);
    if (quick > kQuickOver * budgetMs_ || steady > budgetMs_) {
      // Pixels cost about the square of the scale; at least one step, at most two.
      const double over = std::max(quick / kQuickOver, steady);
      const double wanted = scale_ * std::sqrt(kFallTarget * budgetMs_ / over);
      const double drop = std::clamp(double(scale_) - wanted, double(kStep), 2.0 * kStep);
      change(onStep(double(scale_) - drop));
      return;
    }
  }
  if (scale_ < 1.0f && costs_.size() >= kRiseFrames && sinceChangeMs_ >= riseWaitMs_) {
    const float next = onStep(double(scale_) + kStep);
    const double grow = double(next) * double(next) / (double(scale_) * double(scale_));
    if (quantile(costs_, kRiseQuantile) * grow < kRiseHeadroom * budgetMs_) change(next);
  }
}

}  // namespace sp
