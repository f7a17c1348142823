#pragma once
// Engine time, updated once per frame by the engine.
#include <cstdint>

namespace sp {

struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;

  float timeScale = 1.0f;
  float deltaTime = 0.0f;          // unscaled frame time x time scale
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = kFixedDeltaTime;
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  int64_t frameCount = 0;
};

}  // namespace sp
