#pragma once
// Camera shake: one shake fades in, then fades out, and meanwhile wanders along Perlin noise
// at a speed set by its roughness; a Shaker sums the shakes that are still running.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace sp::fx {

class Shake {
 public:
  // magnitude scales the offsets; roughness is how fast the noise is travelled (higher is
  // jerkier); fadeIn and fadeOut in seconds. seed picks the stretch of noise it travels.
  Shake(float magnitude, float roughness, float fadeIn, float fadeOut, float seed);

  // How strongly the noise moves the camera: units of position, degrees of rotation.
  Vec3 positionInfluence{0.15f};
  Vec3 rotationInfluence{1.0f};

  void update(float dt);
  Vec3 positionOffset() const { return amount_ * positionInfluence; }
  Vec3 rotationOffset() const { return amount_ * rotationInfluence; }
  // 0..1: the share of the magnitude now applied.
  float fade() const { return fade_; }
  bool finished() const { return finished_; }

 private:
  float magnitude_;
  float roughness_;
  float fadeIn_;
  float fadeOut_;
  float seed_;
  float tick_ = 0.0f;
  float fade_;
  bool fadingOut_;
  bool finished_ = false;
  Vec3 amount_{0.0f};
};

class Shaker {
 public:
  // The returned shake stays valid while it runs (until an update after it finished).
  Shake& shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut, float seed);
  void update(float dt);
  Vec3 positionOffset() const { return position_; }
  Vec3 rotationOffset() const { return rotation_; }
  size_t count() const { return shakes_.size(); }

 private:
  std::vector<std::unique_ptr<Shake>> shakes_;
  Vec3 position_{0.0f};
  Vec3 rotation_{0.0f};
};

}  // namespace sp::fx
