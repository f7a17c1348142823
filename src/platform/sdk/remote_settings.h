#pragma once
// The remote-settings service: integer settings by key, 0 when absent. Values come from
// "remote.json" in the data directory (an object of keys to integers) and from the command
// line (--remote KEY=VALUE), which wins.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/system.h"

namespace sp {

class RemoteSettings : public System {
 public:
  // The engine's service; an empty one is installed when the engine has none yet.
  static RemoteSettings& of(Engine& engine);

  int32_t GetInt(std::string_view key) const;
  bool HasKey(std::string_view key) const { return values_.count(key) > 0; }
  void set(std::string key, int32_t value) { values_[std::move(key)] = value; }
  void clear() { values_.clear(); }

  // The key and value of "KEY=VALUE" with a 32-bit integer value; nullopt for anything else.
  static std::optional<std::pair<std::string, int32_t>> parseArgument(std::string_view argument);
  // The JSON text of remote.json; on a fault returns false with error set and sets nothing.
  bool load(std::string_view json, std::string& error);

 private:
  std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace sp
