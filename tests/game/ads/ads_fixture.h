#pragma once
// A headless phone with the ad components of the splash scene, the simulated networks and
// the remote settings, and a reader of which networks a request asked.
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsLoader.h"
#include "game/ads/EngineAdsHelper.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/remote_settings.h"
#include "platform/ui/toast.h"
#include "scenes/ads_setup.h"
#include "support/engine_fixture.h"

namespace sp::test {

class AdsTest : public EngineTest {
 protected:
  explicit AdsTest(Platform platform = Platform::Android) {
    engine_ = std::make_unique<Engine>(Engine::Options{platform});
    engine().addSystem(std::make_unique<AdService>(AdSimConfig{}, false));
    engine().addSystem(std::make_unique<RemoteSettings>());
    EngineAdsHelper::isNative = false;
    EngineAdsHelper::_handleFinished = EngineAdsHelper::_handleSkipped = nullptr;
    EngineAdsHelper::_handleFailed = EngineAdsHelper::_onContinue = nullptr;
  }

  AdService& ads() { return AdService::of(engine()); }
  AdSimConfig& sim() { return ads().config(); }
  void setAdsAmount(int n) { RemoteSettings::of(engine()).set("AdsAmount", n); }
  void allReady(bool ready) {
    for (AdNetwork n : kAdNetworks) sim().of(n).ready = ready;
  }
  AdsLoader& loader() { return *AdsLoader::instance; }

  // The splash scene's ad objects, started, with their first loads answered.
  void startAds() {
    scene([](Scene& s) { scenes::addAds(s); });
    frames(3);
    ads().takeNew();
    Log::clear();
  }

  // The networks asked since the last call, in order, by their readiness queries:
  // "AdMob", "AppLovin", "ironSource", "ironSource rewarded" (a rewarded video asked for an
  // interstitial request), "engine video", "engine rewardedVideo".
  std::vector<std::string> asked() {
    std::vector<std::string> out;
    for (const AdRecordEntry& e : ads().takeNew()) {
      if (e.event) continue;
      const std::string& t = e.text;
      if (t == "RewardBasedVideoAd.IsLoaded" || t == "InterstitialAd.IsLoaded") out.push_back("AdMob");
      else if (t == "AppLovin.IsIncentInterstitialReady" || t == "AppLovin.HasPreloadedInterstitial") out.push_back("AppLovin");
      else if (t == "IronSource.isInterstitialReady") out.push_back("ironSource");
      else if (t == "IronSource.isRewardedVideoAvailable") out.push_back("ironSource rewarded");
      else if (t.rfind("Advertisement.IsReady ", 0) == 0) out.push_back("engine " + t.substr(22));
    }
    return out;
  }
  std::vector<std::string> logTexts() {
    std::vector<std::string> out;
    for (const LogLine& l : Log::lines()) out.push_back(l.text);
    return out;
  }
  int count(const std::string& text) {
    int n = 0;
    for (const LogLine& l : Log::lines()) n += l.text == text;
    return n;
  }
  int coins() { return engine().prefs().getInt("TotalEarning"); }
};

}  // namespace sp::test
