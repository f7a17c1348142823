#pragma once
// Tweens of values reached through getter and setter closures. The start value is read when the
// first leg starts moving (after its delay), so a tween queued behind another starts from where
// that one left the value.
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/tween/tweener.h"

namespace sp::tween {

inline float lerpValue(float a, float b, float k) { return a + (b - a) * k; }
inline Vec2 lerpValue(Vec2 a, Vec2 b, float k) { return a + (b - a) * k; }
inline Vec3 lerpValue(Vec3 a, Vec3 b, float k) { return a + (b - a) * k; }
// Along the shorter arc; overshooting curves carry on past the target.
inline Quat lerpValue(Quat a, Quat b, float k) { return glm::normalize(glm::slerp(a, b, k)); }

template <class T>
Handle to(Tweener& engine, std::function<T()> get, std::function<void(T)> set, T target, float duration) {
  auto from = std::make_shared<T>();
  return engine.add(
      duration, [get = std::move(get), from] { *from = get(); },
      [set = std::move(set), from, target](float k) { set(lerpValue(*from, target, k)); });
}

// The punch's offset from the start at linear progress t: a swing to +1 that decays linearly to
// 0 over halfSwings half-oscillations; swings to the far side are scaled by elasticity (0..1).
float punchWave(float t, int halfSwings, float elasticity);

// Shoves the value by amount and lets it spring back to where it started, vibrato half-swings
// per second (at least two in all).
Handle punch(Tweener& engine, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 amount,
             float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace sp::tween
