#pragma once
// The analytics service and the simulated Play Games client, set up from the data directory
// ("analytics.jsonl" is written there, "games.json" configures the client's answers,
// "playgames.json" keeps scores and achievements). docs/services.md.
namespace sp {
class AutomationDriver;
class Engine;
}  // namespace sp
struct Options;

void installGameServices(sp::Engine& engine, const Options& options);

// The driver's {"print": "analytics"} (the session's events), {"print": "games"} (the client's
// calls and answers since the last print, sign-in state, the shown screen) and {"games": {...}}
// (changes the client's answers as games.json would, from now on).
void addServiceVerbs(sp::AutomationDriver& driver, sp::Engine& engine);
