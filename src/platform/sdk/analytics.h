#pragma once
// The analytics service stand-in: it takes the standard game-start event and named custom
// events without parameters and answers nothing. Every event is kept with its time for the
// running session (the automation driver prints them) and appended as one JSON line to
// "analytics.jsonl" in the data directory, where a maker's uploader would pick them up. A
// failing write is logged once per session; the session's events always stay in memory.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/system.h"

namespace sp {

class DataDir;

struct AnalyticsEvent {
  std::string kind;  // "gameStart" or "custom"
  std::string name;  // empty for the game start
  std::string time;  // wall clock, UTC, ISO 8601 with milliseconds
  double seconds = 0.0;  // unscaled seconds since the engine started
  int64_t frame = 0;
};

class AnalyticsService : public System {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // dir may be nullptr: the events are then kept in memory only.
  explicit AnalyticsService(DataDir* dir);

  // The engine's service; one writing to the engine's data directory is installed when the
  // engine has none yet.
  static AnalyticsService& of(Engine& engine);

  void gameStart();
  void customEvent(std::string_view name);

  const std::vector<AnalyticsEvent>& session() const { return session_; }
  const std::string& sessionId() const { return sessionId_; }

 private:
  void record(std::string kind, std::string_view name);

  DataDir* dir_;
  std::string sessionId_;
  bool writeFailed_ = false;
  std::vector<AnalyticsEvent> session_;
};

}  // namespace sp
