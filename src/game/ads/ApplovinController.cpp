/*
 * Runs AppLovin interstitials and rewarded videos for the one component that holds the instance.
 * start() gives the SDK its key and requests both kinds of ad; a show request then either shows a
 * loaded ad or starts a load for next time. Results come back as text to onAppLovinEventReceived,
 * which turns an approved reward into the shared payout.
 */
#include "game/ads/ApplovinController.h"

#include <cmath>
#include <exception>
#include <vector>

#include "game/ads/AdsLoader.h"
#include "game/ads/ads_support.h"
#include "platform/core/decimal_text.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/operations.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/applovin.h"

namespace {
constexpr const char* kRewardApproved = "REWARDAPPROVEDINFO";

sp::AppLovinSdk& sdk() { return sp::AdService::of(sp::engine()).applovin(); }

// Returns at least one field and keeps empty ones: "a||b" gives "a", "" and "b", and an empty text
// gives one empty field.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
    fields.push_back(text.substr(from, at - from));
  fields.push_back(text.substr(from));
  return fields;
}

// The whole field must be a finite decimal number.
bool parseAmount(const std::string& field, double& out) {
  return !field.empty() && sp::parseDecimal(field, out) && std::isfinite(out);
}
}  // namespace

void ApplovinController::start() {
  // A duplicate leaves before touching the SDK, so the listener name set below stays that of the
  // first instance.
  if (!claimFirstInstance()) {
    sp::engine().destroy(object());
    return;
  }
  sp::AppLovinSdk& s = sdk();
  s.SetSdkKey(SdkKey);
  s.InitializeSdk();
  s.SetUnityAdListener(object().name());
  s.SetRewardedVideoUsername("demo_user");
  s.PreloadInterstitial();
  s.LoadRewardedInterstitial();
}

void ApplovinController::onDestroy() {
  releaseInstance();
}

// True means the ad was handed to the SDK. False covers both an ad that was not ready, whose load
// is then requested, and a thrown error; the choice of another network is left to the caller.
bool ApplovinController::_ShowInterstitial() {
  try {
    if (sdk().HasPreloadedInterstitial()) {
      sdk().ShowInterstitial();
      return true;
    }
    sdk().PreloadInterstitial();
  } catch (const std::exception& e) {
    sp::Log::error(e.what());
  }
  return false;
}

bool ApplovinController::_ShowRewardedInterstitial() {
  try {
    if (sdk().IsIncentInterstitialReady()) {
      sdk().ShowRewardedInterstitial();
      return true;
    }
    sdk().LoadRewardedInterstitial();
  } catch (const std::exception& e) {
    sp::Log::error(e.what());
  }
  return false;
}

void ApplovinController::ShowInterstitial() {
  sp::Log::info("Showing interstitial ad");
  try {
    if (sdk().HasPreloadedInterstitial()) {
      sdk().ShowInterstitial();
      return;
    }
    sdk().PreloadInterstitial();
  } catch (const std::exception& e) {
    sp::Log::error(e.what());
    return;
  }
  // Reached only when no ad was ready: an error returns above and starts no fallback.
  if (AdsLoader::instance) AdsLoader::instance->ShowIronSourceInterstitial();
}

void ApplovinController::ShowRewardedInterstitial() {
  try {
    if (sdk().IsIncentInterstitialReady()) {
      sdk().ShowRewardedInterstitial();
      return;
    }
    sdk().LoadRewardedInterstitial();
  } catch (const std::exception& e) {
    sp::Log::error(e.what());
    return;
  }
  if (AdsLoader::instance) AdsLoader::instance->ShowIronSourceRewarded();
}

void ApplovinController::ShowBanner() { sdk().ShowAd(sp::AppLovinSdk::kCenter, sp::AppLovinSdk::kBottom); }

void ApplovinController::Log(std::string message) { sp::Log::info(message); }

void ApplovinController::onAppLovinEventReceived(std::string ev) {
  sp::Log::info(ev);
  if (!sp::engine().app().online() || ev.find(kRewardApproved) == std::string::npos) return;
  // "REWARDAPPROVEDINFO|10|Coins" gives three fields, the amount at index 1 and the currency at 2.
  // Both are only checked or logged; the coins paid depend on the preference flags that GiveReward
  // reads.
  const std::vector<std::string> fields = split(ev, '|');
  if (fields.size() < 3) {
    sp::Log::error("ApplovinController: reward message without amount and currency: " + ev);
    return;
  }
  double amount = 0.0;
  if (!parseAmount(fields[1], amount)) {
    sp::Log::error("ApplovinController: reward amount is not a number: " + fields[1]);
    return;
  }
  sp::Log::info("Rewarded " + ads::numberText(amount) + " " + fields[2]);
  ads::giveReward();
  // The payout is already made here, so a failed load of the next video costs the player nothing.
  try {
    sdk().LoadRewardedInterstitial();
  } catch (const std::exception& e) {
    sp::Log::error(e.what());
  }
}

SP_OPERATIONS(ApplovinController, ShowInterstitial, ShowRewardedInterstitial, ShowBanner, Log,
              onAppLovinEventReceived);
