/*
 * Maps two ad slots, one per ad unit, onto the SDK's calls and events. Public calls are recorded
 * with the service first, and an outcome is recorded by event just before its listeners run, so
 * the record keeps the order the game sees. Interstitials go through a load and a show the game
 * asks for; rewarded videos run in a cycle in which init starts the first load and the end of each
 * show starts the next. lastAvailability_ ties that cycle together by holding the availability
 * last reported.
 */
#include "platform/sdk/ironsource.h"

#include "platform/core/log.h"
#include "platform/sdk/applovin.h"

namespace sp {
namespace {
constexpr AdNetwork kNet = AdNetwork::IronSource;
// Answers a load that was not filled and also a show the slot refuses. kShowFailed is kept for a
// show that was accepted and then ended as failed.
const IronSourceSdk::Error kNoFill{509, "No ads to show"};
const IronSourceSdk::Error kNotInitialized{508, "Init failure: the ad unit is not initialized"};
const IronSourceSdk::Error kShowFailed{520, "Show failure"};
}  // namespace

std::string toString(const IronSourceSdk::Error& e) {
  return "code:" + std::to_string(e.code) + ", description:" + e.description;
}

std::string toString(const IronSourceSdk::Placement& p) {
  return "{placementName=" + p.name + ", rewardName=" + p.rewardName +
         ", rewardAmount=" + AppLovinSdk::formatAmount(p.rewardAmount) + "}";
}

IronSourceSdk::IronSourceSdk(AdService& service)
    : service_(service), interstitial_(service, kNet, "interstitial"), rewarded_(service, kNet, "rewarded video") {}

void IronSourceSdk::init(const std::string& appKey, AdUnit unit) {
  const bool rewarded = unit == AdUnit::RewardedVideo;
  service_.recordCall(kNet, std::string("IronSource.init ") + (rewarded ? "REWARDED_VIDEO" : "INTERSTITIAL") +
                                (appKey.empty() ? " (no app key)" : ""));
  // A call without a key is recorded but turns no ad unit on, so a later interstitial load still
  // fails as not initialized.
  if (appKey.empty()) return;
  // Repeating init for rewarded videos must not start a second load beside the running cycle.
  if (rewarded && !rewardedUnit_) {
    rewardedUnit_ = true;
    loadRewarded();
  }
  // Only marks the unit as usable; the game starts the load itself with loadInterstitial.
  if (!rewarded) interstitialUnit_ = true;
}

// The SDK keeps a rewarded video loaded by itself and reports each change of availability.
void IronSourceSdk::loadRewarded() {
  rewarded_.load([this](bool filled) {
    // lastAvailability_ starts as false, so a first load without an ad stays silent. Results of
    // false, true, true fire a single True.
    if (filled == lastAvailability_) return;
    lastAvailability_ = filled;
    event(std::string("onRewardedVideoAvailabilityChangedEvent ") + (filled ? "True" : "False"));
    onRewardedVideoAvailabilityChangedEvent(filled);
  });
}

void IronSourceSdk::loadInterstitial() {
  service_.recordCall(kNet, "IronSource.loadInterstitial");
  if (!interstitialUnit_) {
    // The failure goes through the service's queue instead of being fired directly from this call.
    service_.later(0.0f, [this] {
      event("onInterstitialAdLoadFailedEvent " + toString(kNotInitialized));
      onInterstitialAdLoadFailedEvent(kNotInitialized);
    });
    return;
  }
  interstitial_.load([this](bool filled) {
    if (filled) {
      event("onInterstitialAdReadyEvent");
      onInterstitialAdReadyEvent();
    } else {
      event("onInterstitialAdLoadFailedEvent " + toString(kNoFill));
      onInterstitialAdLoadFailedEvent(kNoFill);
    }
  });
}

bool IronSourceSdk::isInterstitialReady() const {
  service_.recordCall(kNet, "IronSource.isInterstitialReady");
  return interstitial_.loaded();
}

bool IronSourceSdk::isRewardedVideoAvailable() const {
  service_.recordCall(kNet, "IronSource.isRewardedVideoAvailable");
  return rewarded_.loaded();
}

void IronSourceSdk::showInterstitial() {
  service_.recordCall(kNet, "IronSource.showInterstitial");
  // The first callback reports the opening, the second the end. A show that ends as failed fires
  // the failure event and no closed event.
  const bool shown = interstitial_.show(
      [this] {
        event("onInterstitialAdOpenedEvent");
        onInterstitialAdOpenedEvent();
        event("onInterstitialAdShowSucceededEvent");
        onInterstitialAdShowSucceededEvent();
      },
      [this](AdEnd end) {
        if (end == AdEnd::Failed) {
          event("onInterstitialAdShowFailedEvent " + toString(kShowFailed));
          onInterstitialAdShowFailedEvent(kShowFailed);
          return;
        }
        event("onInterstitialAdClosedEvent");
        onInterstitialAdClosedEvent();
      });
  // The slot had nothing to show, so the game gets the no-fill error, code 509, rather than 520.
  if (!shown)
    service_.later(0.0f, [this] {
      event("onInterstitialAdShowFailedEvent " + toString(kNoFill));
      onInterstitialAdShowFailedEvent(kNoFill);
    });
}

void IronSourceSdk::showRewardedVideo() {
  service_.recordCall(kNet, "IronSource.showRewardedVideo");
  const bool shown = rewarded_.show(
      [this] {
        event("onRewardedVideoAdOpenedEvent");
        onRewardedVideoAdOpenedEvent();
        event("onRewardedVideoAdStartedEvent");
        onRewardedVideoAdStartedEvent();
      },
      [this](AdEnd end) {
        if (end == AdEnd::Failed) {
          event("onRewardedVideoAdShowFailedEvent " + toString(kShowFailed));
          onRewardedVideoAdShowFailedEvent(kShowFailed);
        } else {
          // A completed video fires ended, rewarded and closed, in that order. One that ended in
          // another way without failing fires closed only, so the game must grant prizes on the
          // rewarded event.
          if (end == AdEnd::Completed) {
            event("onRewardedVideoAdEndedEvent");
            onRewardedVideoAdEndedEvent();
            // The reward is read from the configuration when the video completes, not when it is
            // shown.
            const NetworkSim& sim = service_.config().of(kNet);
            const Placement placement{"DefaultRewardedVideo", sim.rewardType, sim.rewardAmount};
            event("onRewardedVideoAdRewardedEvent " + toString(placement));
            onRewardedVideoAdRewardedEvent(placement);
          }
          event("onRewardedVideoAdClosedEvent");
          onRewardedVideoAdClosedEvent();
        }
        // Runs after a failed show as well, and after the listeners of this show, so the next
        // availability report follows its closing events.
        loadRewarded();
      });
  if (shown) {
    // The shown video is used up: the SDK reports it unavailable until the next one loads.
    lastAvailability_ = false;
    // This False is sent directly, not through loadRewarded, so the flag had to be cleared by hand
    // above. If it stayed true, the next filled load would look like no change and the game would
    // never hear True again.
    service_.later(0.0f, [this] {
      event("onRewardedVideoAvailabilityChangedEvent False");
      onRewardedVideoAvailabilityChangedEvent(false);
    });
  } else {
    service_.later(0.0f, [this] {
      event("onRewardedVideoAdShowFailedEvent " + toString(kNoFill));
      onRewardedVideoAdShowFailedEvent(kNoFill);
    });
  }
}

void IronSourceSdk::onApplicationPause(bool paused) {
  // The pause is only recorded; the slots and the availability flag stay as they are.
  service_.recordCall(kNet, std::string("IronSource.onApplicationPause ") + (paused ? "true" : "false"));
}

void IronSourceSdk::validateIntegration() {
  service_.recordCall(kNet, "IronSource.validateIntegration");
  Log::info("IntegrationHelper: ironSource SDK - VERIFIED (simulated)");
}

}  // namespace sp
