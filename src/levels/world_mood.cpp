#include "levels/world_mood.h"

using sp::Color;

namespace levels {

Mood moodForLevel(int number) {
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
      s.zenith = Color::rgb(0x1f5cb8);
      s.horizon = Color::rgb(0x9cc2e6);
      s.ground = Color::rgb(0x7c8470);
      s.sunColor = {1.0f, 0.95f, 0.85f, 1.0f};
      s.cloudColor = {1.0f, 1.0f, 1.0f, 1.0f};
      s.cloudCover = 0.45f;
      s.fogDensity = 0.00045f;
      s.exposure = 1.0f;
      m.sunEuler = {52.0f, 35.0f, 0.0f};
      m.sunColor = {1.0f, 0.96f, 0.88f, 1.0f};
      m.sunIntensity = 1.0f;
      m.ambient = {0.50f, 0.54f, 0.62f, 1.0f};
      break;
    case Mood::Afternoon:
      s.zenith = Color::rgb(0x2f5aa6);
      s.horizon = Color::rgb(0xe2b896);
      s.ground = Color::rgb(0x857862);
      s.sunColor = {1.0f, 0.78f, 0.52f, 1.0f};
      s.cloudColor = {1.0f, 0.9f, 0.8f, 1.0f};
      s.cloudCover = 0.4f;
      s.fogDensity = 0.0006f;
      s.exposure = 1.05f;
      m.sunEuler = {26.0f, -110.0f, 0.0f};
      m.sunColor = {1.0f, 0.84f, 0.62f, 1.0f};
      m.sunIntensity = 1.0f;
      m.ambient = {0.50f, 0.47f, 0.50f, 1.0f};
      break;
    case Mood::Dusk:
      s.zenith = Color::rgb(0x141c48);
      s.horizon = Color::rgb(0xc46a4c);
      s.ground = Color::rgb(0x4a4450);
      s.sunColor = {1.0f, 0.55f, 0.3f, 1.0f};
      s.cloudColor = {0.85f, 0.58f, 0.55f, 1.0f};
      s.cloudCover = 0.38f;
      s.fogDensity = 0.0007f;
      s.exposure = 1.05f;
      m.sunEuler = {9.0f, 160.0f, 0.0f};
      m.sunColor = {1.0f, 0.62f, 0.4f, 1.0f};
      // Bright enough that the road and the car's back, turned away from the low sun, still read.
      m.sunIntensity = 0.95f;
      m.ambient = {0.52f, 0.48f, 0.58f, 1.0f};
      m.windowGlow = 1.6f;
      break;
  }
  return m;
}

}  // namespace levels
