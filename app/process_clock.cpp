/*
 * Reads elapsed time from two sources: a steady-clock mark held in a file-wide variable, and the
 * process's own entry in /proc, which needs no earlier call.
 */
#include "process_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::chrono::steady_clock::time_point gMainStart = std::chrono::steady_clock::now();

// Field 22 of /proc/self/stat; the second field (the name, in brackets) may hold spaces.
long long startTicks() {
  std::ifstream in("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching from the end finds the bracket that closes the name even when the name itself holds
  // one.
  const size_t name = stat.rfind(')');
  if (name == std::string::npos) return -1;
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  // The first field after the name is number 3, so the loop leaves field 22 in the string.
  for (int i = 3; i <= 22; ++i)
    if (!(fields >> field)) return -1;
  try {
    return std::stoll(field);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

void markMainStart() { gMainStart = std::chrono::steady_clock::now(); }

long millisecondsSinceMain() {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gMainStart).count());
}

long millisecondsSinceProcessStart() {
  const long long ticks = startTicks();
  const long perSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticks < 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  // Multiplying before dividing keeps the fraction of a second: 12345 ticks at 100 per second give
  // 123450 ms.
  return static_cast<long>(nowMs - ticks * 1000 / perSecond);
}
