#pragma once
// One level played headless from its start by the autopilot with a given profile, in 1/60 s
// frames, as the game runs it: how the run ended. For measuring how learnable the levels are.
#include <string_view>

#include "autopilot/driver_profile.h"

struct LevelTrial {
  enum class End { Completed, Crashed, Fell, GaveUp, TimedOut };
  End end = End::TimedOut;
  double seconds = 0.0;  // of play until the end

  static std::string_view endName(End end);
};

// level 1..15; a run that has not ended after limitSeconds counts as timed out.
LevelTrial playLevel(int level, const DriverProfile& profile, double limitSeconds = 300.0);
