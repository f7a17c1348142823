/*
 * Turns one reading of the system clock into UTC text; the milliseconds are worked out separately
 * because the broken-down time holds whole seconds only.
 */
#include "platform/sdk/utc_time.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace sp {

std::string utcTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  // tm counts years from 1900 and months from 0, so 126 and 11 print as 2026-12.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return text;
}

}  // namespace sp
