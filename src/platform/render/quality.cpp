/*
 * Turns a level number into settings and keeps the chosen level with the current engine; every
 * level passed in is clamped first, so 5 acts as 2 and -1 as 0.
 */
#include "platform/render/quality.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sp {

namespace {
struct QualityLevel {
  int value = 0;
};
}  // namespace

QualitySettings qualitySettings(int level) {
  QualitySettings q;
  q.level = std::clamp(level, 0, kQualityLevelCount - 1);
  // The steps add up: level 2 passes both blocks, so it gets the 2048 shadow map as well as the
  // second blur pass.
  if (q.level >= 1) {
    q.shadowMapSize = 2048;
    q.shadowRadius = 42.0f;
    q.bloomDownscale = 2;
    q.cloudLayers = 2;
    q.fxaa = true;
  }
  if (q.level >= 2) {
    q.bloomBlurPasses = 2;
    q.trilinear = true;
    q.anisotropy = 2.0f;
  }
  return q;
}

const char* qualityLevelName(int level) {
  static const char* const kNames[kQualityLevelCount] = {"Low", "Medium", "High"};
  return kNames[std::clamp(level, 0, kQualityLevelCount - 1)];
}

void setQualityLevel(int level) {
  Engine::current().local<QualityLevel>().value = std::clamp(level, 0, kQualityLevelCount - 1);
}

int currentQualityLevel() { return Engine::exists() ? Engine::current().local<QualityLevel>().value : 0; }

}  // namespace sp
