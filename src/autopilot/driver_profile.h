#pragma once
// How the autopilot drives. The default is the full autopilot: it reads the hurdles' rhythm and
// times its crossings, and works the pedals and the wheel smoothly. A novice drives the way a
// new player at the keyboard does: it acts on what it saw a moment ago, has its pedals fully on
// or off, turns the wheel no faster than the keys ease in, and goes past a hurdle when the way
// it can see on screen is clear now.
#include <cstdint>

struct DriverProfile {
  float reaction = 0.0f;    // s from seeing to acting
  float pace = 1.0f;        // share of the speeds the route asks for
  float hesitation = 0.0f;  // s before it first touches the gas
  bool keys = false;        // pedals on or off, steering eased as the keys ease it
  bool foresight = true;    // forecasts the hurdles; else judges those in sight as they are

  // A new player, drawn from the seed: the same seed gives the same player.
  static DriverProfile novice(uint32_t seed);
};
