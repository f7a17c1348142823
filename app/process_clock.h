#pragma once
// Time since the process started, for the start-up figure in the log.
#include <chrono>

inline std::chrono::steady_clock::time_point& processStart() {
  static std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
  return t;
}
inline void markProcessStart() { processStart() = std::chrono::steady_clock::now(); }
inline long millisecondsSinceStart() {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - processStart()).count());
}
