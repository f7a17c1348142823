/*
 * Turns slot answers and ad endings into the events of three ad objects and writes each call and
 * event to the service's record. All three load through loadInto; the interstitial and the
 * rewarded video then show through their slot, while the banner never does and instead publishes a
 * strip state to the service. The callbacks of a shown ad hold the object weakly, so an object
 * dropped in the meantime gets no events. The service is held by reference throughout and has to
 * outlive every object made here.
 */
#include "platform/sdk/admob.h"

#include <functional>

namespace sp {
namespace admob {
namespace {
constexpr AdNetwork kNet = AdNetwork::AdMob;
constexpr const char* kNoFill = "No fill";
constexpr const char* kNoUnit = "Ad unit ID is empty";

BannerSpot spotOf(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return BannerSpot::Top;
    case AdPosition::Bottom: return BannerSpot::Bottom;
    case AdPosition::TopLeft: return BannerSpot::TopLeft;
    case AdPosition::TopRight: return BannerSpot::TopRight;
    case AdPosition::BottomLeft: return BannerSpot::BottomLeft;
    case AdPosition::BottomRight: return BannerSpot::BottomRight;
    case AdPosition::Center: return BannerSpot::Center;
  }
  // Reached only by a value outside the enum, such as one cast from an integer; the case list has
  // no default.
  return BannerSpot::Bottom;
}

// Loads into the ad's slot and reports through its OnAdLoaded / OnAdFailedToLoad events. With
// no ad unit the request fails at once. answered runs before the events (the banner publishes
// its strip there).
template <class T>
void loadInto(T& ad, AdService& service, AdSlot& slot, const std::string& adUnitId, const std::string& name,
              std::function<void(bool)> answered = {}) {
  service.recordCall(kNet, name + ".LoadAd");
  if (adUnitId.empty()) {
    // Cancels an earlier request that is still pending, so its answer cannot follow this failure,
    // and drops an ad that was already loaded.
    slot.release();
    // This callback goes straight to the service, without the slot's own lifetime check, so it
    // needs a weak pointer. shared_from_this requires the ad to be owned by a shared_ptr, as the
    // make functions below arrange.
    std::weak_ptr<T> weak = ad.shared_from_this();
    service.later(0.0f, [weak, &service, name] {
      if (auto a = weak.lock()) {
        service.recordEvent(kNet, name + ".OnAdFailedToLoad: " + kNoUnit);
        a->OnAdFailedToLoad(kNoUnit);
      }
    });
    return;
  }
  // Capturing the ad by reference works because the slot is a member of that ad: once the ad is
  // gone, so is the slot, and the slot then drops the answer before calling this.
  slot.load([&ad, &service, name, answered = std::move(answered)](bool filled) {
    if (answered) answered(filled);
    service.recordEvent(kNet, filled ? name + ".OnAdLoaded" : name + ".OnAdFailedToLoad: " + kNoFill);
    if (filled)
      ad.OnAdLoaded();
    else
      ad.OnAdFailedToLoad(kNoFill);
  });
}
}  // namespace

// ---- interstitial ----

InterstitialAd::InterstitialAd(AdService& service, std::string adUnitId)
    : service_(service), adUnitId_(std::move(adUnitId)), slot_(service, kNet, "interstitial") {}

void InterstitialAd::LoadAd(const AdRequest&) {
  loadInto(*this, service_, slot_, adUnitId_, "InterstitialAd");
}

bool InterstitialAd::IsLoaded() const {
  service_.recordCall(kNet, "InterstitialAd.IsLoaded");
  return slot_.loaded();
}

void InterstitialAd::Show() {
  service_.recordCall(kNet, "InterstitialAd.Show");
  std::weak_ptr<InterstitialAd> weak = shared_from_this();
  // The result is ignored: with nothing loaded, or another ad up, only the call is recorded and no
  // event follows. When shows are set to fail, OnAdClosed arrives without an OnAdOpening before
  // it.
  slot_.show(
      [weak] {
        if (auto ad = weak.lock()) {
          ad->service_.recordEvent(kNet, "InterstitialAd.OnAdOpening");
          ad->OnAdOpening();
        }
      },
      [weak](AdEnd end) {
        if (auto ad = weak.lock()) {
          ad->service_.recordEvent(kNet, std::string("InterstitialAd.OnAdClosed (") + adEndName(end) + ")");
          ad->OnAdClosed();
        }
      });
}

void InterstitialAd::Destroy() {
  service_.recordCall(kNet, "InterstitialAd.Destroy");
  slot_.release();
}

// ---- rewarded video ----

RewardBasedVideoAd::RewardBasedVideoAd(AdService& service) : service_(service), slot_(service, kNet, "rewarded video") {}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  loadInto(*this, service_, slot_, adUnitId, "RewardBasedVideoAd");
}

bool RewardBasedVideoAd::IsLoaded() const {
  service_.recordCall(kNet, "RewardBasedVideoAd.IsLoaded");
  return slot_.loaded();
}

void RewardBasedVideoAd::Show() {
  service_.recordCall(kNet, "RewardBasedVideoAd.Show");
  std::weak_ptr<RewardBasedVideoAd> weak = shared_from_this();
  slot_.show(
      [weak] {
        if (auto ad = weak.lock()) {
          ad->service_.recordEvent(kNet, "RewardBasedVideoAd.OnAdOpening");
          ad->OnAdOpening();
          ad->service_.recordEvent(kNet, "RewardBasedVideoAd.OnAdStarted");
          ad->OnAdStarted();
        }
      },
      [weak](AdEnd end) {
        auto ad = weak.lock();
        if (!ad) return;
        // Only a video watched to its end pays, and the reward comes before OnAdClosed, so a
        // listener can settle it by the time the ad closes. With the default settings it gets type
        // "coins" and amount 10.
        if (end == AdEnd::Completed) {
          const NetworkSim& sim = ad->service_.config().of(kNet);
          ad->service_.recordEvent(kNet, "RewardBasedVideoAd.OnAdRewarded");
          ad->OnAdRewarded(Reward{sim.rewardType, sim.rewardAmount});
        }
        ad->service_.recordEvent(kNet, std::string("RewardBasedVideoAd.OnAdClosed (") + adEndName(end) + ")");
        ad->OnAdClosed();
      });
}

// ---- banner ----

BannerView::BannerView(AdService& service, std::string adUnitId, AdSize size, AdPosition position)
    : service_(service),
      adUnitId_(std::move(adUnitId)),
      size_(size),
      position_(position),
      slot_(service, kNet, "banner") {}

BannerView::~BannerView() {
  // The strip is set per network, not per view. A view already destroyed must leave it alone, or
  // its late destruction would clear the strip of a banner made after it.
  if (!destroyed_) service_.setBanner(kNet, std::nullopt);
}

void BannerView::publish() {
  if (destroyed_) return;
  BannerState state;
  // Both conditions are needed: a banner hidden while it loads stays hidden when the ad arrives,
  // until Show publishes again. The ad is not consumed by being visible; it stays loaded until a
  // release or a new load.
  state.visible = shown_ && slot_.loaded();
  state.spot = spotOf(position_);
  state.width = size_.width;
  state.height = size_.height;
  service_.setBanner(kNet, state);
}

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) {
    service_.recordCall(kNet, "BannerView.LoadAd (destroyed)");
    return;
  }
  // The strip is published once the slot has its answer and before the load events run, so a
  // listener that calls Hide or SetPosition has the last word.
  loadInto(*this, service_, slot_, adUnitId_, "BannerView", [this](bool) { publish(); });
}

void BannerView::SetPosition(AdPosition position) {
  service_.recordCall(kNet, std::string("BannerView.SetPosition ") + bannerSpotName(spotOf(position)));
  position_ = position;
  publish();
}

void BannerView::Show() {
  service_.recordCall(kNet, "BannerView.Show");
  shown_ = true;
  publish();
}

void BannerView::Hide() {
  service_.recordCall(kNet, "BannerView.Hide");
  shown_ = false;
  publish();
}

void BannerView::Destroy() {
  service_.recordCall(kNet, "BannerView.Destroy");
  if (destroyed_) return;
  // Releasing the slot first keeps a pending answer from reaching publish. The strip is then
  // removed directly, since publish would only send a hidden state, and does nothing at all once
  // destroyed_ is set.
  slot_.release();
  service_.setBanner(kNet, std::nullopt);
  destroyed_ = true;
}

}  // namespace admob

// ---- the SDK ----

AdmobSdk::AdmobSdk(AdService& service)
    : service_(service), rewarded_(std::make_shared<admob::RewardBasedVideoAd>(service)) {}

// An empty app id is accepted too; it changes only the recorded text.
void AdmobSdk::Initialize(const std::string& appId) {
  service_.recordCall(AdNetwork::AdMob, appId.empty() ? "MobileAds.Initialize (no app id)" : "MobileAds.Initialize");
  initialized_ = true;
}

// Each call returns the same object, so all callers share its loaded ad and its events.
std::shared_ptr<admob::RewardBasedVideoAd> AdmobSdk::rewardBasedVideo() {
  service_.recordCall(AdNetwork::AdMob, "RewardBasedVideoAd.Instance");
  return rewarded_;
}

std::shared_ptr<admob::InterstitialAd> AdmobSdk::makeInterstitial(const std::string& adUnitId) {
  service_.recordCall(AdNetwork::AdMob, "new InterstitialAd");
  return std::make_shared<admob::InterstitialAd>(service_, adUnitId);
}

std::shared_ptr<admob::BannerView> AdmobSdk::makeBanner(const std::string& adUnitId, admob::AdSize size,
                                                        admob::AdPosition position) {
  // The record shows size and place, so a 320 by 50 banner starts with "new BannerView 320x50".
  service_.recordCall(AdNetwork::AdMob, std::string("new BannerView ") + std::to_string(size.width) + "x" +
                                            std::to_string(size.height) + " " +
                                            bannerSpotName(admob::spotOf(position)));
  return std::make_shared<admob::BannerView>(service_, adUnitId, size, position);
}

}  // namespace sp
