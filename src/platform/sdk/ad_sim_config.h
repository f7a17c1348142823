#pragma once
// What the simulated ad networks do: per network whether loads fill, how long a load takes,
// what the player does with a shown ad and what a reward reports. Read from "ads.json" in the
// data directory (docs/ads.md); every network defaults to "an ad is ready and the player
// watches it to the end".
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sp {

enum class AdNetwork { AdMob, AppLovin, IronSource, Vireo };
inline constexpr std::array<AdNetwork, 4> kAdNetworks{AdNetwork::AdMob, AdNetwork::AppLovin, AdNetwork::IronSource,
                                                     AdNetwork::Vireo};
// "admob", "applovin", "ironsource", "vireo": the names used in the file and the record.
const char* adNetworkName(AdNetwork network);

enum class PlayerAction { Watch, Skip, Close };
const char* playerActionName(PlayerAction action);

struct NetworkSim {
  bool ready = true;           // a load fills; false: every load fails with "No fill"
  float loadSeconds = 0.0f;    // unscaled seconds from a load request to its answer
  PlayerAction player = PlayerAction::Watch;
  bool showFails = false;      // the SDK fails to present a loaded ad
  double rewardAmount = 10.0;  // what a completed rewarded video reports (the game pays its own amount)
  std::string rewardType = "coins";
};

// The engine vendor's network also has zones and its own support and initialisation.
struct VireoSim {
  bool supported = true;  // on a phone; never on desktop or the editor
  float initSeconds = 0.0f;
  std::map<std::string, bool, std::less<>> zones{{"video", true}, {"rewardedVideo", true}};
  std::string defaultZone = "video";
};

struct AdSimConfig {
  std::array<NetworkSim, 4> networks{};
  VireoSim vireo;
  // How long a shown ad stays up, in unscaled seconds; unset: a few frames headless, a short
  // countdown in a window.
  std::optional<float> showSeconds;

  NetworkSim& of(AdNetwork n) { return networks[static_cast<size_t>(n)]; }
  const NetworkSim& of(AdNetwork n) const { return networks[static_cast<size_t>(n)]; }
};

// Parses the JSON text of "ads.json" over the defaults. On a fault returns false with a message
// naming it in error, and leaves config as it was.
bool parseAdSimConfig(std::string_view json, AdSimConfig& config, std::string& error);

}  // namespace sp
