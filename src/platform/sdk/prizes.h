#pragma once
// Shared pieces of the timed- and daily-rewards package: a prize, the wall clock the timers
// run on, and the claim bookkeeping in the preference store.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace sp {

class PrefStore;

struct Prize {
  std::string unit;  // "coins"
  int32_t reward = 0;
};

// Seconds since the epoch; the timers run on real time, across launches.
using WallClock = std::function<int64_t()>;
int64_t systemSeconds();

// The claim time stored under key, if one was stored and reads as a number.
std::optional<int64_t> readClaimTime(const PrefStore& prefs, const std::string& key);
void writeClaimTime(PrefStore& prefs, const std::string& key, int64_t seconds);
// Seconds until a prize of this period can be claimed again after a claim at `last` (none: 0).
// A claim time in the future (the clock was set back) waits one period at most, never the gap.
int64_t secondsLeft(int64_t now, std::optional<int64_t> last, int64_t period);
// Adds amount to the integer under key, saturating instead of overflowing; nothing for "".
void addToKey(PrefStore& prefs, const std::string& key, int32_t amount);

}  // namespace sp
