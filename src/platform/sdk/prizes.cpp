/*
 * Stores claim times as decimal text and prize totals as integers in the preference store, and
 * turns a claim time into the wait that remains.
 */
#include "platform/sdk/prizes.h"

#include <charconv>
#include <chrono>
#include <limits>

#include "platform/core/pref_store.h"

namespace sp {

int64_t systemSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<int64_t> readClaimTime(const PrefStore& prefs, const std::string& key) {
  const std::string text = prefs.getString(key);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end check makes "12x" count as no
  // claim time instead of 12.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void writeClaimTime(PrefStore& prefs, const std::string& key, int64_t seconds) {
  prefs.setString(key, std::to_string(seconds));
}

int64_t secondsLeft(int64_t now, std::optional<int64_t> last, int64_t period) {
  // With now 1000 and period 300, a claim at 900 leaves 200, one at 700 leaves 0 and one at 1200
  // leaves 300.
  if (!last || *last <= now - period) return 0;
  if (*last >= now) return period;
  return period - (now - *last);
}

void addToKey(PrefStore& prefs, const std::string& key, int32_t amount) {
  if (key.empty()) return;
  const int64_t sum = static_cast<int64_t>(prefs.getInt(key)) + amount;
  const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  prefs.setInt(key, static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum));
}

}  // namespace sp
