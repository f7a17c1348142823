/*
 * Reads the ad simulation settings from JSON, strictly: an unknown key or a value of the wrong
 * kind rejects the whole text. Readers report trouble by throwing Fault with the dotted path of
 * the key, and parseAdSimConfig turns that into an error string. Changes are made on a copy of the
 * caller's config, so keys that are absent keep their values and a failed parse changes no
 * setting.
 */
#include "platform/sdk/ad_sim_config.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace sp {
namespace {
using json = nlohmann::json;

// A type of its own, so that the parser's catch takes only these complaints and other exceptions
// pass through.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

bool boolOf(const json& v, const std::string& where) {
  if (!v.is_boolean()) throw Fault(where + " must be true or false");
  return v.get<bool>();
}

float secondsOf(const json& v, const std::string& where) {
  // The kind is tested first because get<double> throws the library's own exception on a string or
  // object, which the catch for Fault would miss.
  if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 3600.0)
    throw Fault(where + " must be a number of seconds from 0 to 3600");
  return v.get<float>();
}

PlayerAction actionOf(const json& v, const std::string& where) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s == "watch") return PlayerAction::Watch;
    if (s == "skip") return PlayerAction::Skip;
    if (s == "close") return PlayerAction::Close;
  }
  // Reached both by values that are not strings and by unknown words. Matching is exact, so
  // "Watch" is refused.
  throw Fault(where + " must be \"watch\", \"skip\" or \"close\"");
}

// Reads the keys every network shares; returns false for a key it does not know.
bool readCommon(const std::string& key, const json& v, const std::string& where, NetworkSim& n) {
  // Only the key decides the return value; a known key with a bad value throws instead of
  // returning false.
  if (key == "ready") n.ready = boolOf(v, where);
  else if (key == "loadSeconds") n.loadSeconds = secondsOf(v, where);
  else if (key == "player") n.player = actionOf(v, where);
  else if (key == "showFails") n.showFails = boolOf(v, where);
  else if (key == "rewardAmount") {
    if (!v.is_number()) throw Fault(where + " must be a number");
    n.rewardAmount = v.get<double>();
  } else if (key == "rewardType") {
    if (!v.is_string()) throw Fault(where + " must be a string");
    n.rewardType = v.get<std::string>();
  } else {
    return false;
  }
  return true;
}

void readVireo(const std::string& key, const json& v, const std::string& where, VireoSim& s) {
  if (key == "supported") {
    s.supported = boolOf(v, where);
  } else if (key == "initSeconds") {
    s.initSeconds = secondsOf(v, where);
  } else if (key == "defaultZone") {
    if (!v.is_string()) throw Fault(where + " must be a string");
    s.defaultZone = v.get<std::string>();
  } else if (key == "zones") {
    if (!v.is_object()) throw Fault(where + " must be an object of zone names to true or false");
    // A given zone list replaces the earlier one instead of merging, so {"zones": {}} leaves no
    // zones.
    s.zones.clear();
    // A bad entry is reported with its full path, such as vireo.zones.main.
    for (const auto& [zone, ready] : v.items()) s.zones[zone] = boolOf(ready, where + "." + zone);
  } else {
    throw Fault("unknown key " + where);
  }
}

void readNetwork(AdNetwork network, const json& section, AdSimConfig& c) {
  const std::string name = adNetworkName(network);
  if (!section.is_object()) throw Fault(name + " must be an object");
  for (const auto& [key, v] : section.items()) {
    const std::string where = name + "." + key;
    // Shared keys are tried first for every network. Only Vireo has further keys, so for the
    // others an unclaimed key is an error.
    if (readCommon(key, v, where, c.of(network))) continue;
    if (network != AdNetwork::Vireo) throw Fault("unknown key " + where);
    readVireo(key, v, where, c.vireo);
  }
}
}  // namespace

// These names double as the section keys of the JSON and end up in error messages and banner
// object names, so changing one changes the accepted format.
const char* adNetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::AdMob: return "admob";
    case AdNetwork::AppLovin: return "applovin";
    case AdNetwork::IronSource: return "ironsource";
    case AdNetwork::Vireo: return "vireo";
  }
  return "?";
}

const char* playerActionName(PlayerAction action) {
  switch (action) {
    case PlayerAction::Watch: return "watch";
    case PlayerAction::Skip: return "skip";
    case PlayerAction::Close: return "close";
  }
  return "?";
}

bool parseAdSimConfig(std::string_view text, AdSimConfig& config, std::string& error) {
  // The false argument turns off parse exceptions; malformed text yields a discarded value, tested
  // next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  AdSimConfig next = config;
  try {
    for (const auto& [key, v] : doc.items()) {
      if (key == "showSeconds") {
        next.showSeconds = secondsOf(v, key);
        continue;
      }
      bool known = false;
      // The network names are the only other keys allowed at the top level.
      for (AdNetwork n : kAdNetworks)
        if (key == adNetworkName(n)) {
          readNetwork(n, v, next);
          known = true;
        }
      if (!known) throw Fault("unknown key " + key);
    }
  } catch (const Fault& f) {
    error = f.what();
    return false;
  }
  // Reached only when every key was accepted; error is left untouched on this path.
  config = std::move(next);
  return true;
}

}  // namespace sp
