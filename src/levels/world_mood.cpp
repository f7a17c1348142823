#include "levels/world_mood.h"

using sp::Color;

namespace levels {

Mood moodForLevel(int number) {
  // The higher threshold must come first: 12 returns here, 8 falls through to the next test. The
  // number isn't range-checked, so 0 gives Day and 99 gives Dusk.
  if (number >= 11) return Mood::Dusk;
  if (number >= 6) return Mood::Afternoon;
  return Mood::Day;
}

MoodLook moodLook(Mood mood) {
  MoodLook m;
  sp::SkyLook& s = m.sky;
  s.enabled = true;
  switch (mood) {
    case Mood::Day:
      // A clear blue that deepens overhead, a white sun high up, thin haze.
      s.zenith = Color::rgb(0x0f47b0);
      s.horizon = Color::rgb(0x9fcaf0);
      s.ground = Color::rgb(0x7c8a6c);
      s.sunColor = {1.0f, 0.96f, 0.86f, 1.0f};
      s.cloudColor = {1.04f, 1.04f, 1.04f, 1.0f};
      s.cloudShade = {0.60f, 0.67f, 0.80f, 1.0f};
      s.cloudCover = 0.42f;
      s.fogDensity = 0.00022f;
      s.exposure = 1.0f;
      m.sunEuler = {52.0f, 35.0f, 0.0f};
      m.sunColor = {1.0f, 0.97f, 0.9f, 1.0f};
      m.sunIntensity = 1.05f;
      m.ambient = {0.46f, 0.53f, 0.66f, 1.0f};
      m.hills = Color::rgb(0x86a08a);
      break;
    case Mood::Afternoon:
      // Golden hour: a low amber sun, a teal-blue sky over a honey horizon, long warm light.
      s.zenith = Color::rgb(0x2a5a9e);
      s.horizon = Color::rgb(0xf2b878);
      s.ground = Color::rgb(0x8a7658);
      s.sunColor = {1.0f, 0.72f, 0.40f, 1.0f};
      s.cloudColor = {1.05f, 0.88f, 0.68f, 1.0f};
      s.cloudShade = {0.62f, 0.52f, 0.56f, 1.0f};
      s.cloudCover = 0.38f;
      s.fogDensity = 0.00028f;
      s.exposure = 1.05f;
      m.sunEuler = {22.0f, -110.0f, 0.0f};
      m.sunColor = {1.0f, 0.80f, 0.55f, 1.0f};
      m.sunIntensity = 1.05f;
      m.ambient = {0.50f, 0.44f, 0.42f, 1.0f};
      m.hills = Color::rgb(0xa89a70);
      break;
    case Mood::Dusk:
      // After sunset: indigo overhead, a red-orange band low down, the city's windows on.
      s.zenith = Color::rgb(0x0c1240);
      s.horizon = Color::rgb(0xe0704a);
      s.ground = Color::rgb(0x48405a);
      s.sunColor = {1.0f, 0.46f, 0.22f, 1.0f};
      s.cloudColor = {1.0f, 0.55f, 0.45f, 1.0f};
      s.cloudShade = {0.30f, 0.24f, 0.40f, 1.0f};
      s.cloudCover = 0.36f;
      s.fogDensity = 0.00032f;
      s.exposure = 1.05f;
      m.sunEuler = {7.0f, 160.0f, 0.0f};
      m.sunColor = {1.0f, 0.56f, 0.34f, 1.0f};
      // Bright enough that the road and the car's back, turned away from the low sun, still read.
      m.sunIntensity = 0.85f;
      m.ambient = {0.40f, 0.38f, 0.58f, 1.0f};
      m.windowGlow = 1.6f;
      m.hills = Color::rgb(0x5a5478);
      break;
  }
  return m;
}

}  // namespace levels
