/*
 * Draws a novice's reaction, pace and hesitation from one seeded generator; reordering the draws
 * changes the player each seed gives.
 */
#include "autopilot/driver_profile.h"

#include <random>

DriverProfile DriverProfile::novice(uint32_t seed) {
  std::mt19937 random(seed);
  auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  DriverProfile p;
  p.reaction = between(0.25f, 0.35f);
  p.pace = between(0.85f, 1.1f);
  p.hesitation = between(0.5f, 8.0f);
  p.keys = true;
  p.foresight = false;
  return p;
}
