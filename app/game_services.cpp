/*
 * Installs the analytics service and the simulated games client, and turns their state into JSON
 * for automation scripts. installGameServices builds both from the data directory and gives them
 * to the engine, where the printers and the "games" verb find them again at each use. Printing
 * analytics leaves the session as it is, whereas printing games takes the new record entries, so
 * the next print starts after them.
 */
#include "game_services.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "options.h"
#include "platform/automation/driver.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/play_games.h"
#include "scenes/games_ids.h"

using namespace sp;
using nlohmann::json;

namespace {
constexpr const char* kGamesFile = "games.json";

GamesSimConfig gamesConfig(const DataDir* dir) {
  GamesSimConfig config;
  // No file means plain defaults and no log line.
  if (!dir || !dir->exists(kGamesFile)) return config;
  std::string error;
  const auto text = dir->read(kGamesFile);
  if (!text || !parseGamesSimConfig(*text, config, error))
    Log::error(std::string("PlayGames: ") + kGamesFile + ": " + (text ? error : "cannot be read") +
               "; the client keeps its defaults");
  return config;
}

// An array of name and value pairs rather than one object, which keeps the order of the rows and
// lets two rows share a name.
json rowsJson(const GamesRows& rows) {
  json out = json::array();
  for (const auto& [name, value] : rows) out.push_back({{"name", name}, {"value", value}});
  return out;
}

json analyticsStatus(const AnalyticsService& analytics) {
  json events = json::array();
  for (const AnalyticsEvent& e : analytics.session()) {
    json j = {{"event", e.kind}, {"time", e.time}, {"seconds", e.seconds}, {"frame", e.frame}};
    // Only custom events carry a name; for other kinds the key is absent.
    if (e.kind == "custom") j["name"] = e.name;
    events.push_back(j);
  }
  return {{"session", analytics.sessionId()}, {"events", events}};
}

json gamesStatus(PlayGames& games) {
  json record = json::array();
  for (const GamesRecordEntry& e : games.takeNew()) {
    json j = {{"frame", e.frame}, {e.event ? "event" : "call", e.text}};
    if (!e.rows.empty()) j["rows"] = rowsJson(e.rows);
    record.push_back(j);
  }
  // Null while no screen is up. The leaderboards and achievements below are listed whether or not
  // one is shown.
  json screen = nullptr;
  if (const auto& s = games.screen()) screen = {{"kind", s->kind}, {"title", s->title}, {"rows", rowsJson(s->rows)}};
  return {{"record", record},
          {"active", games.isActive()},
          {"signedIn", games.isAuthenticated()},
          {"screen", screen},
          {"leaderboards", rowsJson(games.leaderboardsScreen().rows)},
          {"achievements", rowsJson(games.achievementsScreen().rows)}};
}
}  // namespace

void installGameServices(Engine& engine, const Options& o) {
  // A script run counts as headless even without --headless.
  const bool headless = o.headless || !o.script.empty();
  engine.addSystem(std::make_unique<AnalyticsService>(engine.dataDir()));
  engine.addSystem(
      std::make_unique<PlayGames>(gamesConfig(engine.dataDir()), scenes::games::catalogue(), engine.dataDir(), !headless));
}

void addServiceVerbs(AutomationDriver& driver, Engine& engine) {
  driver.addPrinter("analytics", [&engine] { return analyticsStatus(AnalyticsService::of(engine)); });
  driver.addPrinter("games", [&engine] { return gamesStatus(PlayGames::of(engine)); });
  driver.addVerb("games", [&engine](const json& value) {
    std::string error;
    // Goes through the parser of games.json and changes the config of the running client in place.
    if (!parseGamesSimConfig(value.dump(), PlayGames::of(engine).config(), error)) throw ScriptError("games: " + error);
  });
}
