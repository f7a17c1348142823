/*
 * Runs simulated ads on a queue of delayed callbacks. An SDK queues its answers with later, and
 * advance delivers those that are due, then lets the overlay catch up with the new state. A
 * full-screen ad passes through present, an opening callback on a later frame, and finishShowing,
 * reached by the simulated player's timer or by the close button. Ad ids tell a stale callback
 * from one that belongs to the ad now showing.
 */
#include "platform/sdk/ad_service.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/sdk/ad_overlay.h"
#include "platform/sdk/admob.h"
#include "platform/sdk/applovin.h"
#include "platform/sdk/ironsource.h"
#include "platform/sdk/vireo_ads.h"

namespace sp {
namespace {
// A window shows the ad for a short countdown; headless it closes on the frame after it opened.
constexpr float kWindowShowSeconds = 5.0f;
}  // namespace

const char* adEndName(AdEnd end) {
  switch (end) {
    case AdEnd::Completed: return "completed";
    case AdEnd::Skipped: return "skipped";
    case AdEnd::Closed: return "closed early";
    case AdEnd::Failed: return "failed";
  }
  return "?";
}

const char* bannerSpotName(BannerSpot spot) {
  switch (spot) {
    case BannerSpot::Top: return "top";
    case BannerSpot::TopLeft: return "top-left";
    case BannerSpot::TopRight: return "top-right";
    case BannerSpot::Bottom: return "bottom";
    case BannerSpot::BottomLeft: return "bottom-left";
    case BannerSpot::BottomRight: return "bottom-right";
    case BannerSpot::Center: return "center";
  }
  return "?";
}

AdService::AdService(AdSimConfig config, bool visual)
    : config_(std::move(config)),
      visual_(visual),
      admob_(std::make_unique<AdmobSdk>(*this)),
      applovin_(std::make_unique<AppLovinSdk>(*this)),
      ironSource_(std::make_unique<IronSourceSdk>(*this)),
      vireo_(std::make_unique<VireoAdsSdk>(*this)) {
  if (visual_) overlay_ = std::make_unique<AdOverlay>(*this);
}

AdService::~AdService() = default;

AdService& AdService::of(Engine& engine) {
  if (auto* s = engine.system<AdService>()) return *s;
  auto service = std::make_unique<AdService>(AdSimConfig{}, false);
  // Taken before the move, which leaves the unique_ptr empty while the object stays where it is.
  AdService& ref = *service;
  engine.addSystem(std::move(service));
  return ref;
}

AdService& AdService::current() { return of(Engine::current()); }

void AdService::recordCall(AdNetwork network, std::string text) {
  record_.push_back({Engine::current().time().frameCount, network, false, std::move(text)});
}

void AdService::recordEvent(AdNetwork network, std::string text) {
  record_.push_back({Engine::current().time().frameCount, network, true, std::move(text)});
}

std::vector<AdRecordEntry> AdService::takeNew() {
  std::vector<AdRecordEntry> out(record_.begin() + static_cast<long>(std::min(recordCursor_, record_.size())),
                                 record_.end());
  recordCursor_ = record_.size();
  return out;
}

void AdService::later(float seconds, std::function<void()> fn) {
  const Time& t = Engine::current().time();
  // Both conditions must hold. A call in frame 10 with 0 seconds gets frame 11, so it can't run in
  // the frame that queued it; negative delays count as 0.
  pending_.push_back({t.frameCount + 1, t.unscaledTime + std::max(0.0f, seconds), std::move(fn)});
}

bool AdService::present(AdNetwork network, std::string label, std::function<void()> opened,
                        std::function<void(AdEnd)> ended) {
  if (showing_) return false;
  const long id = ++showingId_;
  // A configured duration wins. Otherwise a window shows the ad for 5 seconds, and a headless run
  // for 0, which ends it on a frame after the opening.
  const float seconds = config_.showSeconds.value_or(visual_ ? kWindowShowSeconds : 0.0f);
  showing_ = Showing{id, network, std::move(label), -1.0, seconds};
  ended_ = std::move(ended);
  later(0.0f, [this, id, opened = std::move(opened)] {
    // The ad may be gone, or replaced, by the time this runs.
    if (!showing_ || id != showingId_) return;
    showing_->openedAt = Engine::current().time().unscaledTime;
    if (opened) opened();
    // The simulated player: watches to the end, or gives up half-way.
    const PlayerAction action = config_.of(showing_->network).player;
    // With 5 seconds configured, Watch ends after 5, while Skip and Close end after 2.5.
    const float after = action == PlayerAction::Watch ? showing_->seconds : showing_->seconds / 2.0f;
    const AdEnd end = action == PlayerAction::Watch  ? AdEnd::Completed
                      : action == PlayerAction::Skip ? AdEnd::Skipped
                                                     : AdEnd::Closed;
    later(after, [this, id, end] { finishShowing(id, end); });
  });
  return true;
}

void AdService::closeShowing() {
  // An ad that has not opened yet can't be closed, so its opened callback is not overtaken by
  // ended.
  if (!showing_ || showing_->openedAt < 0.0) return;
  finishShowing(showingId_, remaining() > 0.0f ? AdEnd::Closed : AdEnd::Completed);
}

float AdService::remaining() const {
  // Before opening, the full duration is reported, so the countdown starts from its top value.
  if (!showing_ || showing_->openedAt < 0.0) return showing_ ? showing_->seconds : 0.0f;
  const double left = showing_->openedAt + showing_->seconds - Engine::current().time().unscaledTime;
  return left > 0.0 ? static_cast<float>(left) : 0.0f;
}

void AdService::finishShowing(long id, AdEnd end) {
  // Closing by button leaves the timer queued. If ad 1 is closed and ad 2 is up when that timer
  // fires, the ids differ and ad 2 stays.
  if (!showing_ || id != showingId_) return;  // already closed by the player
  showing_.reset();
  // State is cleared and the callback moved out before it runs, so the callback can present the
  // next ad at once without having its own ended handler overwritten.
  std::function<void(AdEnd)> ended = std::move(ended_);
  ended_ = {};
  if (ended) ended(end);
}

void AdService::setBanner(AdNetwork network, std::optional<BannerState> banner) {
  banners_[static_cast<size_t>(network)] = banner;
}

// Delivers what is due; what a delivery queues waits for a later frame.
void AdService::advance(Engine& engine) {
  const Time& t = engine.time();
  std::vector<Pending> due;
  // Entries not yet due go to the front. The stable form keeps queue order in both halves, so
  // callbacks due in the same frame run in the order they were queued, not by due time.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Pending& p) { return !(p.frame <= t.frameCount && p.time <= t.unscaledTime); });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  // These run from a separate list because a callback may call later, and growing pending_ while
  // iterating it would invalidate the loop.
  for (Pending& p : due) p.fn();
  // Comes after the deliveries, so ads and banners they changed are shown in this same frame.
  if (overlay_) overlay_->sync(engine);
}

}  // namespace sp

namespace sp {
void AdService::objectDestroyed(Object& object) {
  if (overlay_) overlay_->forget(object);
}
}  // namespace sp
