#pragma once
// The engine network's adapter. The component only starts the SDK (after a pre-check); its
// show and query operations are class-level and need no instance. A finished video pays,
// except one shown from the "video" zone.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/vireo_ads.h"

class EngineAdsHelper : public sp::Component {
  SP_COMPONENT(EngineAdsHelper)
 public:
  using Action = std::function<void()>;

  bool enableTestMode = false;

  // True when the last show request was for the "video" zone, whose completion pays nothing.
  static inline bool isNative = false;
  // The optional callbacks of the last show request.
  static inline Action _handleFinished, _handleSkipped, _handleFailed, _onContinue;

  static bool IsReady();
  static bool IsReady(const std::string& zoneID);
  static bool isShowing();
  static bool isSupported();
  static bool isInitialized();

  // The full form and its shorter ones; an empty zone is the default zone.
  static void ShowAd();
  static void ShowAd(const std::string& zoneID, Action handleFinished);
  static void ShowAd(const std::string& zoneID, Action handleFinished, Action handleSkipped);
  static void ShowAd(const std::string& zoneID, Action handleFinished, Action handleSkipped, Action handleFailed);
  static void ShowAd(const std::string& zoneID, Action handleFinished, Action handleSkipped, Action handleFailed,
                     Action onContinue);
  // The game's own form: "video" pays nothing; any other zone falls back to AppLovin.
  static void ShowAd(const std::string& zoneID);
  static bool _ShowAd(const std::string& zoneID);
  static void HandleShowResult(sp::ShowResult result);

 protected:
  void start() override;

 private:
  sp::Routine reportInitialization();
};
