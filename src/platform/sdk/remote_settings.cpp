/*
 * Keeps a table of integer settings in a system that the engine owns. Text comes in through load,
 * which merges a JSON object over the present values, or through parseArgument, which only splits
 * and checks and leaves storing to its caller. The later write of a key replaces the earlier, so
 * command-line values win only when set after load.
 */
#include "platform/sdk/remote_settings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

#include "platform/core/engine.h"

namespace sp {

RemoteSettings& RemoteSettings::of(Engine& engine) {
  if (auto* s = engine.system<RemoteSettings>()) return *s;
  auto service = std::make_unique<RemoteSettings>();
  // Taken before the move, which leaves service null.
  RemoteSettings& ref = *service;
  engine.addSystem(std::move(service));
  return ref;
}

int32_t RemoteSettings::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

std::optional<std::pair<std::string, int32_t>> RemoteSettings::parseArgument(std::string_view argument) {
  const size_t eq = argument.find('=');
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  const std::string_view value = argument.substr(eq + 1);
  int32_t parsed = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // Parsing stops at the first character that doesn't fit, so "12x" yields 12 but is refused
  // because end falls short.
  if (ec != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
  return std::pair{std::string(argument.substr(0, eq)), parsed};
}

bool RemoteSettings::load(std::string_view text, std::string& error) {
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Changes go to a copy, so a bad value after several good ones leaves values_ untouched.
  std::map<std::string, int32_t, std::less<>> next = values_;
  for (const auto& [key, v] : doc.items()) {
    // An unsigned number past the signed 64-bit range would wrap negative when read as one.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
      error = key + " must be a 32-bit integer";
      return false;
    }
    next[key] = static_cast<int32_t>(v.get<int64_t>());
  }
  values_ = std::move(next);
  return true;
}

}  // namespace sp
