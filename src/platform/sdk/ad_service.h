#pragma once
// The simulated ad service behind the four network SDK stand-ins (admob.h, applovin.h,
// ironsource.h, vireo_ads.h). It is an engine system: everything an SDK answers later (load
// results, show events, rewards) is queued here and delivered on the main thread during a later
// frame (step 7 of the frame), never inside the call that caused it. It records every SDK call
// and event for the automation driver, plays one full-screen ad at a time, and keeps the banner
// strips. In a window it draws the ad and the banners (ad_overlay.h); headless the ad resolves
// on the next frames as the configuration says.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/sdk/ad_sim_config.h"

namespace sp {

class AdmobSdk;
class AppLovinSdk;
class IronSourceSdk;
class VireoAdsSdk;
class AdOverlay;

struct AdRecordEntry {
  int64_t frame = 0;
  AdNetwork network = AdNetwork::AdMob;
  bool event = false;  // false: the game called the SDK; true: the SDK reported to the game
  std::string text;
};

// How a shown ad ended.
enum class AdEnd { Completed, Skipped, Closed, Failed };
const char* adEndName(AdEnd end);

// Where a banner strip sits.
enum class BannerSpot { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, Center };
const char* bannerSpotName(BannerSpot spot);

struct BannerState {
  bool visible = false;
  BannerSpot spot = BannerSpot::Bottom;
  int width = 320, height = 50;  // density-independent pixels
};

class AdService : public System {
 public:
  AdService(AdSimConfig config, bool visual);
  ~AdService() override;

  // The engine's ad service; a default one (every network ready, headless) is installed when
  // the engine has none yet.
  static AdService& of(Engine& engine);
  static AdService& current();

  AdSimConfig& config() { return config_; }
  const AdSimConfig& config() const { return config_; }
  bool visual() const { return visual_; }

  AdmobSdk& admob() { return *admob_; }
  AppLovinSdk& applovin() { return *applovin_; }
  IronSourceSdk& ironSource() { return *ironSource_; }
  VireoAdsSdk& vireo() { return *vireo_; }

  // ---- record ----
  void recordCall(AdNetwork network, std::string text);
  void recordEvent(AdNetwork network, std::string text);
  const std::vector<AdRecordEntry>& record() const { return record_; }
  // The entries since the last call.
  std::vector<AdRecordEntry> takeNew();

  // ---- delivery ----
  // Runs fn during a later frame, once at least `seconds` of unscaled time have passed.
  void later(float seconds, std::function<void()> fn);

  // ---- the full-screen ad ----
  struct Showing {
    long id = 0;
    AdNetwork network = AdNetwork::AdMob;
    std::string label;   // "interstitial", "rewarded video"
    double openedAt = -1.0;  // unscaled time; negative until it has opened
    float seconds = 0.0f;    // how long it stays up once opened
  };
  // Presents an ad. opened runs on the next frame, ended when the simulated (or, in a window,
  // the real) player is done with it. False when another ad is up; nothing is scheduled then.
  bool present(AdNetwork network, std::string label, std::function<void()> opened,
               std::function<void(AdEnd)> ended);
  const std::optional<Showing>& showing() const { return showing_; }
  // The close button: before the countdown has run out the ad was closed early.
  void closeShowing();
  // Seconds left on the countdown of the shown ad (0 when none).
  float remaining() const;

  // ---- banners ----
  void setBanner(AdNetwork network, std::optional<BannerState> banner);
  const std::optional<BannerState>& banner(AdNetwork network) const {
    return banners_[static_cast<size_t>(network)];
  }

  void advance(Engine& engine) override;
  void objectDestroyed(Object& object) override;

 private:
  struct Pending {
    int64_t frame;
    double time;
    std::function<void()> fn;
  };
  void finishShowing(long id, AdEnd end);

  AdSimConfig config_;
  bool visual_;
  std::vector<AdRecordEntry> record_;
  size_t recordCursor_ = 0;
  std::vector<Pending> pending_;
  std::optional<Showing> showing_;
  long showingId_ = 0;
  std::function<void(AdEnd)> ended_;
  std::array<std::optional<BannerState>, 4> banners_{};
  std::unique_ptr<AdOverlay> overlay_;
  std::unique_ptr<AdmobSdk> admob_;
  std::unique_ptr<AppLovinSdk> applovin_;
  std::unique_ptr<IronSourceSdk> ironSource_;
  std::unique_ptr<VireoAdsSdk> vireo_;
};

}  // namespace sp
