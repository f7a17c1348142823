/*
 * Starts the Vireo Ads SDK and shows its ads through static functions that share one set of
 * callbacks and the isNative flag. A show request stores its callbacks first and then calls the
 * SDK, which reports to HandleShowResult; that runs the matching callback and decides on the
 * payout. The state describes a single ad, so a request made while one is showing leaves it
 * untouched.
 */
#include "game/ads/EngineAdsHelper.h"

#include <cstdio>
#include <exception>

#include "game/ads/AdIds.h"
#include "game/ads/AdsLoader.h"
#include "game/ads/ads_support.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/ad_service.h"

namespace {
sp::VireoAdsSdk& sdk() { return sp::AdService::of(sp::engine()).vireo(); }

void show(const std::string& zoneID) {
  sdk().Show(zoneID, sp::ShowOptions{&EngineAdsHelper::HandleShowResult});
}

// Every show request replaces the callbacks of the one before, so a stale callback never runs
// for a later ad.
void keepCallbacks(EngineAdsHelper::Action finished, EngineAdsHelper::Action skipped, EngineAdsHelper::Action failed,
                   EngineAdsHelper::Action onContinue) {
  EngineAdsHelper::_handleFinished = std::move(finished);
  EngineAdsHelper::_handleSkipped = std::move(skipped);
  EngineAdsHelper::_handleFailed = std::move(failed);
  EngineAdsHelper::_onContinue = std::move(onContinue);
}
}  // namespace

void EngineAdsHelper::start() {
  sp::Log::info("Running precheck for Vireo Ads initialization...");
  if (!isSupported()) {
    sp::Log::warning("Vireo Ads is not supported on the current runtime platform.");
    return;
  }
  if (isInitialized()) {
    sp::Log::warning("Vireo Ads is already initialized.");
    return;
  }
  const std::string& gameId = ads::ids().EngineAdsId;
  if (gameId.empty()) {
    sp::Log::error("The game ID value is not set. A valid game ID is required to initialize Vireo Ads.");
    return;
  }
  // The SDK may become ready only after this call returns, so a routine waits for it and logs the
  // time taken.
  sdk().Initialize(gameId, enableTestMode);
  startRoutine("reportInitialization", reportInitialization());
}

// Polls every 0.1 seconds, so the logged time includes the wait for the next poll: an SDK ready
// after 0.32 seconds is reported as 0.4 at the earliest.
sp::Routine EngineAdsHelper::reportInitialization() {
  const double startedAt = sp::engine().time().time;
  while (!isInitialized()) co_await sp::WaitForSeconds{0.1f};
  char text[96];
  std::snprintf(text, sizeof text, "Vireo Ads was initialized in %.1f seconds.", sp::engine().time().time - startedAt);
  sp::Log::info(text);
}

bool EngineAdsHelper::IsReady() { return IsReady(""); }
bool EngineAdsHelper::IsReady(const std::string& zoneID) { return sdk().IsReady(zoneID); }
bool EngineAdsHelper::isShowing() { return sdk().isShowing(); }
bool EngineAdsHelper::isSupported() { return sdk().isSupported(); }
bool EngineAdsHelper::isInitialized() { return sdk().isInitialized(); }

// The shorter forms pass null for the callbacks they lack, which also drops those of the request
// before. ShowAd(zoneID) alone is not part of this chain: it has its own body and a fallback.
void EngineAdsHelper::ShowAd() { ShowAd("", nullptr, nullptr, nullptr, nullptr); }
void EngineAdsHelper::ShowAd(const std::string& zoneID, Action handleFinished) {
  ShowAd(zoneID, std::move(handleFinished), nullptr, nullptr, nullptr);
}
void EngineAdsHelper::ShowAd(const std::string& zoneID, Action handleFinished, Action handleSkipped) {
  ShowAd(zoneID, std::move(handleFinished), std::move(handleSkipped), nullptr, nullptr);
}
void EngineAdsHelper::ShowAd(const std::string& zoneID, Action handleFinished, Action handleSkipped,
                             Action handleFailed) {
  ShowAd(zoneID, std::move(handleFinished), std::move(handleSkipped), std::move(handleFailed), nullptr);
}

void EngineAdsHelper::ShowAd(const std::string& zoneID, Action handleFinished, Action handleSkipped,
                             Action handleFailed, Action onContinue) {
  // Read once so that both tests below agree. Storing new callbacks while an ad is up would make
  // its result run the wrong ones.
  const bool busy = isShowing();
  if (!busy)
    keepCallbacks(std::move(handleFinished), std::move(handleSkipped), std::move(handleFailed), std::move(onContinue));
  // A refused request is only logged: none of the callbacks runs, handleFailed and onContinue
  // included.
  if (busy || !IsReady(zoneID)) {
    sp::Log::warning("Unable to show ad. The ad placement zone " + (zoneID.empty() ? std::string("default") : zoneID) +
                     " is not ready.");
    return;
  }
  sp::Log::info("Showing ad now...");
  show(zoneID);
}

// While one engine-network ad is up, a second request is treated as "not ready" and leaves
// isNative alone: the result of the ad on screen must be judged by the zone it came from.
void EngineAdsHelper::ShowAd(const std::string& zoneID) {
  const bool video = zoneID == "video";
  try {
    if (!isShowing()) {
      keepCallbacks(nullptr, nullptr, nullptr, nullptr);
      // Set before show(), because HandleShowResult reads it to decide whether the finished ad
      // pays.
      isNative = video;
      if (IsReady(zoneID)) {
        show(zoneID);
        return;
      }
    }
  } catch (const std::exception& e) {
    sp::Log::error(e.what());
    return;
  }
  // Reached when an ad is already up or the zone is not ready; an error has returned above.
  // Stopping at "video" matters because the ironSource interstitial falls back to that zone: going
  // on would end an interstitial request in a rewarded video.
  if (!video && AdsLoader::instance) AdsLoader::instance->ShowApplovinRewarded();
}

// Works like ShowAd(zoneID) but reports the outcome instead of falling back: false when an ad is
// up, the zone is not ready or the SDK throws. True means the ad was requested, not that it was
// watched.
bool EngineAdsHelper::_ShowAd(const std::string& zoneID) {
  try {
    if (isShowing()) return false;
    keepCallbacks(nullptr, nullptr, nullptr, nullptr);
    isNative = zoneID == "video";
    if (!IsReady(zoneID)) return false;
    show(zoneID);
    return true;
  } catch (const std::exception& e) {
    sp::Log::error(e.what());
    return false;
  }
}

void EngineAdsHelper::HandleShowResult(sp::ShowResult result) {
  switch (result) {
    case sp::ShowResult::Failed:
      sp::Log::error("The ad failed to be shown.");
      if (_handleFailed) _handleFailed();
      break;
    case sp::ShowResult::Skipped:
      sp::Log::warning("The ad was skipped before reaching the end.");
      if (_handleSkipped) _handleSkipped();
      break;
    case sp::ShowResult::Finished:
      sp::Log::info("The ad was successfully shown.");
      // Runs before the payout below, so this callback still sees the old coin total.
      if (_handleFinished) _handleFinished();
      if (isNative)
        isNative = false;
      else
        ads::giveReward();
      break;
  }
  // Runs after each of the three outcomes, and after the payout if there was one.
  if (_onContinue) _onContinue();
}
