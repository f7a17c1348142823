/*
 * Simulates an SDK that reports by sending text messages to a named game object. Loads and shows
 * run through one AdSlot per kind of full-screen ad, and the slots' callbacks turn results into
 * messages that send queues for a later frame. A valid key must be set before InitializeSdk; until
 * that succeeds, preloads return quietly and the show calls throw.
 */
#include "platform/sdk/applovin.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/core/decimal_text.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"

namespace sp {
namespace {
constexpr AdNetwork kNet = AdNetwork::AppLovin;
constexpr const char* kReceiverOp = "onAppLovinEventReceived";
constexpr size_t kSdkKeyLength = 86;

// Coordinates are matched exactly, so a value that is none of the constants counts as bottom or as
// horizontally centred. A middle y wins over x: kLeft with kCenter gives Center.
BannerSpot spotAt(float x, float y) {
  const bool left = x == AppLovinSdk::kLeft, right = x == AppLovinSdk::kRight;
  const bool top = y == AppLovinSdk::kTop, middle = y == AppLovinSdk::kCenter;
  if (middle) return BannerSpot::Center;
  if (top) return left ? BannerSpot::TopLeft : right ? BannerSpot::TopRight : BannerSpot::Top;
  return left ? BannerSpot::BottomLeft : right ? BannerSpot::BottomRight : BannerSpot::Bottom;
}
}  // namespace

AppLovinSdk::AppLovinSdk(AdService& service)
    : service_(service), interstitial_(service, kNet, "interstitial"), rewarded_(service, kNet, "rewarded video") {}

bool AppLovinSdk::validSdkKey(const std::string& key) {
  if (key.size() != kSdkKeyLength) return false;
  // isalnum is undefined for negative values other than EOF, which a plain char may hold, hence
  // the cast.
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

// Whole amounts as plain integers, others with every digit they need to read back ("2.5",
// "1234567.5"), never cut to six digits.
std::string AppLovinSdk::formatAmount(double amount) {
  char buf[64];
  // 10.0 gives "10". The bound keeps the text well inside buf and sends infinity, which equals its
  // own floor, to shortestDecimal.
  if (std::floor(amount) == amount && std::fabs(amount) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", amount);
    return buf;
  }
  return shortestDecimal(amount);
}

void AppLovinSdk::SetSdkKey(const std::string& key) {
  service_.recordCall(kNet, "AppLovin.SetSdkKey");
  sdkKey_ = key;
}

void AppLovinSdk::InitializeSdk() {
  // A refused key is recorded, not thrown, and does not undo an earlier successful start.
  if (!validSdkKey(sdkKey_)) {
    service_.recordCall(kNet, "AppLovin.InitializeSdk: invalid SDK key, not initialized");
    return;
  }
  service_.recordCall(kNet, "AppLovin.InitializeSdk");
  initialized_ = true;
}

void AppLovinSdk::SetUnityAdListener(const std::string& objectName) {
  service_.recordCall(kNet, "AppLovin.SetUnityAdListener " + objectName);
  listener_ = objectName;
}

void AppLovinSdk::SetRewardedVideoUsername(const std::string& name) {
  service_.recordCall(kNet, "AppLovin.SetRewardedVideoUsername " + name);
}

void AppLovinSdk::requireInitialized(const char* call) const {
  if (!initialized_) throw std::runtime_error(std::string("AppLovin.") + call + ": the SDK is not initialized");
}

// The receiver is looked up at delivery, so a message can reach a listener that was named or
// created after it was sent.
void AppLovinSdk::send(std::string message) {
  service_.later(0.0f, [this, message = std::move(message)] {
    service_.recordEvent(kNet, message);
    Object* receiver = listener_.empty() ? nullptr : Engine::current().findObject(listener_);
    if (!receiver) {
      service_.recordEvent(kNet, "no receiver for " + message);
      return;
    }
    // Every component of the receiver that answers to the message gets it, as a sent message would.
    for (const auto& c : receiver->components())
      if (c->isActiveAndEnabled() && Operations::find(c->typeName(), kReceiverOp)) try {
          // Caught for each component, so one that throws is recorded and the rest still get the
          // message.
          Operations::call(*c, kReceiverOp, {message});
        } catch (const std::exception& e) {
          service_.recordEvent(kNet, std::string("receiver failed: ") + e.what());
        }
  });
}

void AppLovinSdk::PreloadInterstitial() {
  service_.recordCall(kNet, "AppLovin.PreloadInterstitial");
  if (!initialized_) return;
  interstitial_.load([this](bool filled) { send(filled ? "LOADEDINTER" : "LOADINTERFAILED"); });
}

bool AppLovinSdk::HasPreloadedInterstitial() const {
  service_.recordCall(kNet, "AppLovin.HasPreloadedInterstitial");
  return interstitial_.loaded();
}

void AppLovinSdk::ShowInterstitial() {
  service_.recordCall(kNet, "AppLovin.ShowInterstitial");
  requireInitialized("ShowInterstitial");
  // Handled before the slot's own show, which would report Failed to the end callback, and that
  // sends HIDDENINTER whatever the end. With nothing loaded, show schedules nothing and no message
  // follows.
  if (service_.config().of(kNet).showFails && interstitial_.loaded()) {
    interstitial_.release();
    send("DISPLAYINTERFAILED");
    return;
  }
  interstitial_.show([this] { send("DISPLAYEDINTER"); }, [this](AdEnd) { send("HIDDENINTER"); });
}

void AppLovinSdk::LoadRewardedInterstitial() {
  service_.recordCall(kNet, "AppLovin.LoadRewardedInterstitial");
  if (!initialized_) return;
  rewarded_.load([this](bool filled) { send(filled ? "LOADEDREWARDED" : "LOADREWARDEDFAILED"); });
}

bool AppLovinSdk::IsIncentInterstitialReady() const {
  service_.recordCall(kNet, "AppLovin.IsIncentInterstitialReady");
  return rewarded_.loaded();
}

void AppLovinSdk::ShowRewardedInterstitial() {
  service_.recordCall(kNet, "AppLovin.ShowRewardedInterstitial");
  requireInitialized("ShowRewardedInterstitial");
  // Left to the slot, a failure would arrive as VIDEOSTOPPED, USERCLOSEDEARLY and HIDDENREWARDED,
  // as if the player had quit.
  if (service_.config().of(kNet).showFails && rewarded_.loaded()) {
    rewarded_.release();
    send("DISPLAYREWARDEDFAILED");
    return;
  }
  rewarded_.show(
      [this] {
        send("DISPLAYEDREWARDED");
        send("VIDEOBEGAN");
      },
      [this](AdEnd end) {
        send("VIDEOSTOPPED");
        // Read when the ad ends, so a setting changed while it is up counts. Amount 10 and type
        // coins give REWARDAPPROVEDINFO|10|coins.
        const NetworkSim& sim = service_.config().of(kNet);
        if (end == AdEnd::Completed)
          send("REWARDAPPROVEDINFO|" + formatAmount(sim.rewardAmount) + "|" + sim.rewardType);
        else
          send("USERCLOSEDEARLY");
        send("HIDDENREWARDED");
      });
}

void AppLovinSdk::ShowAd(float x, float y) {
  const BannerSpot spot = spotAt(x, y);
  service_.recordCall(kNet, std::string("AppLovin.ShowAd ") + bannerSpotName(spot));
  requireInitialized("ShowAd");
  BannerState banner;
  banner.visible = service_.config().of(kNet).ready;
  banner.spot = spot;
  // Set even when the network is not ready: the invisible state replaces an earlier banner, so its
  // strip goes, and no message is sent.
  service_.setBanner(kNet, banner);
  if (banner.visible) send("DISPLAYEDBANNER");
}

}  // namespace sp
