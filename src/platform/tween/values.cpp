/*
 * Computes a damped sine and adds it, scaled by an amount, to a value read at the start.
 */
#include "platform/tween/values.h"

#include <algorithm>
#include <cmath>

namespace sp::tween {

float punchWave(float t, int halfSwings, float elasticity) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float w = (1.0f - t) * std::sin(3.14159265358979f * static_cast<float>(halfSwings) * t);
  return w < 0.0f ? w * std::clamp(elasticity, 0.0f, 1.0f) : w;
}

Handle punch(Tweener& engine, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 amount,
             float duration, int vibrato, float elasticity) {
  const int halfSwings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
  auto base = std::make_shared<Vec3>();
  // Linear replaces the tweener's default ease because the wave already holds the decay.
  return engine
      .add(duration, [get = std::move(get), base] { *base = get(); },
           [set = std::move(set), base, amount, halfSwings, elasticity](float k) {
             set(*base + amount * punchWave(k, halfSwings, elasticity));
           })
      .setEase(Ease::Linear);
}

}  // namespace sp::tween
