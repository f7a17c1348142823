/*
 * Simulates a video-ad client on top of AdService, which supplies the configuration, the delayed
 * callbacks and the record. Initialize() comes first: its delayed callback starts loading the
 * zones marked ready in the configuration. Show() then plays a loaded zone's slot, and when that
 * ends the result is reported and the zones are loaded again.
 */
#include "platform/sdk/vireo_ads.h"

#include "platform/core/engine.h"

namespace sp {
namespace {
constexpr AdNetwork kNet = AdNetwork::Vireo;
}  // namespace

const char* showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  // Reached only by a value outside the enum. Without a default case, compilers can warn when a
  // new result has no name here.
  return "?";
}

VireoAdsSdk::VireoAdsSdk(AdService& service) : service_(service) {}

// Code in this class asks supported() and ready() instead of their public twins, which keeps its
// own checks out of the record.
bool VireoAdsSdk::supported() const {
  return service_.config().vireo.supported && Engine::current().app().isMobile();
}

bool VireoAdsSdk::isSupported() const {
  service_.recordCall(kNet, "Advertisement.isSupported");
  return supported();
}

bool VireoAdsSdk::isInitialized() const {
  service_.recordCall(kNet, "Advertisement.isInitialized");
  return initialized_;
}

bool VireoAdsSdk::isShowing() const {
  service_.recordCall(kNet, "Advertisement.isShowing");
  return showing_;
}

void VireoAdsSdk::Initialize(const std::string& gameId, bool testMode) {
  service_.recordCall(kNet, std::string("Advertisement.Initialize") + (testMode ? " (test mode)" : ""));
  // A repeated call, during the wait or after it, is recorded but queues no second callback.
  if (!supported() || initialized_ || initializing_ || gameId.empty()) return;
  initializing_ = true;
  service_.later(service_.config().vireo.initSeconds, [this] {
    initializing_ = false;
    initialized_ = true;
    service_.recordEvent(kNet, "initialized");
    loadZones();
  });
}

std::string VireoAdsSdk::zoneOf(const std::string& zone) const {
  // Resolving twice changes nothing, so Show() can pass its resolved name to ready(), which
  // resolves it again.
  return zone.empty() ? service_.config().vireo.defaultZone : zone;
}

AdSlot& VireoAdsSdk::slot(const std::string& zone) {
  auto it = zones_.find(zone);
  if (it == zones_.end())
    it = zones_.emplace(zone, std::make_unique<AdSlot>(service_, kNet, "zone " + zone)).first;
  return *it->second;
}

// Each configured zone that fills keeps one ad ready, loaded again after every show.
void VireoAdsSdk::loadZones() {
  for (const auto& [zone, ready] : service_.config().vireo.zones) {
    AdSlot& s = slot(zone);
    // Slots that are loaded or still loading are left alone, so a call after a show starts only
    // the loads that are needed.
    if (!s.loaded() && !s.loading() && ready) s.load({});
  }
}

bool VireoAdsSdk::IsReady(const std::string& zone) const {
  service_.recordCall(kNet, "Advertisement.IsReady " + zoneOf(zone));
  return ready(zone);
}

bool VireoAdsSdk::ready(const std::string& zone) const {
  if (!initialized_) return false;
  auto it = zones_.find(zoneOf(zone));
  // A loaded slot isn't enough: its zone must also be listed in the configuration at the time of
  // the query.
  return it != zones_.end() && it->second->loaded() && service_.config().vireo.zones.count(zoneOf(zone));
}

void VireoAdsSdk::Show(const std::string& zone, ShowOptions options) {
  const std::string z = zoneOf(zone);
  service_.recordCall(kNet, "Advertisement.Show " + z);
  auto report = [this, z, cb = std::move(options.resultCallback)](ShowResult result) {
    showing_ = false;
    service_.recordEvent(kNet, "result " + z + ": " + showResultName(result));
    // The callback is optional; the result has been recorded either way.
    if (cb) cb(result);
  };
  if (!ready(z) || showing_ || service_.showing()) {
    service_.later(0.0f, [report] { report(ShowResult::Failed); });
    return;
  }
  showing_ = true;
  slot(z).show({}, [this, report](AdEnd end) {
    // An end that is neither Completed nor Failed counts as Skipped.
    report(end == AdEnd::Completed ? ShowResult::Finished
           : end == AdEnd::Failed  ? ShowResult::Failed
                                   : ShowResult::Skipped);
    // Comes after the report, so the game's callback runs before any zone is loaded again.
    loadZones();
  });
}

}  // namespace sp
