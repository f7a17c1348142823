#include "platform/sdk/analytics.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/data_dir.h"
#include "platform/sdk/utc_time.h"

namespace sp {

// The session is named after the moment it began, so a maker can tell launches apart in the file.
AnalyticsService::AnalyticsService(DataDir* dir) : dir_(dir), sessionId_(utcTimestamp()) {}

AnalyticsService& AnalyticsService::of(Engine& engine) {
  if (auto* s = engine.system<AnalyticsService>()) return *s;
  auto service = std::make_unique<AnalyticsService>(engine.dataDir());
  AnalyticsService& ref = *service;
  engine.addSystem(std::move(service));
  return ref;
}

void AnalyticsService::gameStart() { record("gameStart", {}); }

void AnalyticsService::customEvent(std::string_view name) { record("custom", name); }

void AnalyticsService::record(std::string kind, std::string_view name) {
  const bool engineRuns = Engine::exists();
  AnalyticsEvent e{std::move(kind), std::string(name), utcTimestamp(), engineRuns ? Engine::current().time().unscaledTime : 0.0,
                   engineRuns ? Engine::current().time().frameCount : 0};
  if (dir_) {
    nlohmann::json line = {{"session", sessionId_}, {"time", e.time}, {"seconds", e.seconds}, {"event", e.kind}};
    if (e.kind == "custom") line["name"] = e.name;
    // Event names come from the game and may hold any bytes: replaced, never a throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // Every event is tried (the disk may come back), but a failing disk is reported only once.
    if (!dir_->append(kFileName, text) && !writeFailed_) {
      writeFailed_ = true;
      Log::error(std::string("Analytics: ") + dir_->error() + "; events that cannot be written are kept in memory only");
    }
  }
  session_.push_back(std::move(e));
}

}  // namespace sp
