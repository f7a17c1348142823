#pragma once
// The three times of day that the levels share out: day for levels 1 to 5, late afternoon for
// 6 to 10, dusk with lit windows for 11 to 15. A mood sets the sky, the sun (whose direction is
// the shadow light's) and the light from the sky and the ground.
#include "platform/render/render_types.h"

namespace levels {

enum class Mood { Day, Afternoon, Dusk };

struct MoodLook {
  sp::SkyLook sky;
  sp::Vec3 sunEuler{0.0f};  // the light's rotation: pitch is the sun's height, yaw where it shines
  sp::Color sunColor;
  float sunIntensity = 1.0f;
  sp::Color ambient;
  float windowGlow = 0.0f;  // how bright lit windows and lamps are
  sp::Color hills;          // the hills round the city, already a little hazy
};

Mood moodForLevel(int number);
MoodLook moodLook(Mood mood);

}  // namespace levels
