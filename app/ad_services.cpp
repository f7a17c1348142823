/*
 * Builds the simulated ad service and the remote settings from the data directory's JSON files and
 * the command line, and hands both to the engine as systems. The automation verb and printer fetch
 * the ad service from the engine each time they run, so it must be installed before a script uses
 * them. A missing file is normal and leaves the defaults; a bad one is logged and start-up goes
 * on.
 */
#include "ad_services.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "options.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/ad_service.h"
#include "platform/sdk/remote_settings.h"

using namespace sp;

namespace {
constexpr const char* kAdsFile = "ads.json";
constexpr const char* kRemoteFile = "remote.json";

// Without a directory or the file the defaults come back silently; an unreadable or rejected file
// is logged.
AdSimConfig adConfig(const DataDir* dir) {
  AdSimConfig config;
  if (!dir || !dir->exists(kAdsFile)) return config;
  std::string error;
  const auto text = dir->read(kAdsFile);
  if (!text || !parseAdSimConfig(*text, config, error))
    Log::error(std::string("Ads: ") + kAdsFile + ": " + (text ? error : "cannot be read") + "; every network keeps its defaults");
  return config;
}

// The file goes in first and the options after it, so --remote wins over the same key in the file.
// The options are applied even when loading fails.
void loadRemote(RemoteSettings& remote, const DataDir* dir, const Options& o) {
  if (dir && dir->exists(kRemoteFile)) {
    std::string error;
    const auto text = dir->read(kRemoteFile);
    if (!text || !remote.load(*text, error))
      Log::error(std::string("Remote settings: ") + kRemoteFile + ": " + (text ? error : "cannot be read"));
  }
  for (const auto& [key, value] : o.remote) remote.set(key, value);
}

nlohmann::json adsStatus(AdService& ads) {
  using nlohmann::json;
  json record = json::array();
  // Taking the entries consumes them, so two prints in a row do not repeat an entry.
  for (const AdRecordEntry& e : ads.takeNew())
    record.push_back({{"frame", e.frame}, {"network", adNetworkName(e.network)}, {e.event ? "event" : "call", e.text}});
  json showing = nullptr;
  // Stays null with no ad showing; a negative openedAt means the ad has not opened yet.
  if (const auto& s = ads.showing())
    showing = {{"network", adNetworkName(s->network)}, {"kind", s->label}, {"opened", s->openedAt >= 0.0}};
  json banners = json::object();
  for (AdNetwork n : kAdNetworks)
    if (const auto& b = ads.banner(n))
      banners[adNetworkName(n)] = {{"visible", b->visible}, {"position", bannerSpotName(b->spot)},
                                   {"size", std::to_string(b->width) + "x" + std::to_string(b->height)}};
  return {{"record", record}, {"showing", showing}, {"banners", banners}};
}
}  // namespace

void addAdVerbs(AutomationDriver& driver, Engine& engine) {
  driver.addPrinter("ads", [&engine] { return adsStatus(AdService::of(engine)); });
  driver.addVerb("ads", [&engine](const nlohmann::json& value) {
    std::string error;
    // The value is turned back into text so that the verb goes through the same parser as
    // ads.json, writing into the live configuration.
    if (!parseAdSimConfig(value.dump(), AdService::of(engine).config(), error)) throw ScriptError("ads: " + error);
  });
}

void installAdServices(Engine& engine, const Options& o) {
  // A script counts as headless here, even when --watch plays it in a window.
  const bool headless = o.headless || !o.script.empty();
  engine.addSystem(std::make_unique<AdService>(adConfig(engine.dataDir()), !headless));
  auto remote = std::make_unique<RemoteSettings>();
  loadRemote(*remote, engine.dataDir(), o);
  engine.addSystem(std::move(remote));
}
