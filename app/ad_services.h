#pragma once
// The simulated ad networks and the remote settings, set up from the data directory
// ("ads.json", "remote.json") and the command line (--remote KEY=VALUE). docs/ads.md.
namespace sp {
class AutomationDriver;
class Engine;
}  // namespace sp
struct Options;

void installAdServices(sp::Engine& engine, const Options& options);

// The driver's {"print": "ads"} (SDK calls and events since the last print, the shown ad, the
// banners) and {"ads": {...}} (changes the simulation as ads.json would, from now on).
void addAdVerbs(sp::AutomationDriver& driver, sp::Engine& engine);
