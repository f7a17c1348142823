#include "platform/fx/shake.h"

#include <stb_perlin.h>

#include <algorithm>

namespace sp::fx {
namespace {

// Noise in about -0.5..0.5 per axis, from three separate rows of the noise field. The rows sit
// off the lattice, where Perlin noise is always zero.
Vec3 noise(float tick, float seed) {
  return 0.5f * Vec3{stb_perlin_noise3(tick, seed + 0.31f, 0.17f, 0, 0, 0),
                     stb_perlin_noise3(seed + 0.53f, tick, 1.71f, 0, 0, 0),
                     stb_perlin_noise3(2.29f, seed + 0.77f, tick, 0, 0, 0)};
}

}  // namespace

Shake::Shake(float magnitude, float roughness, float fadeIn, float fadeOut, float seed)
    : magnitude_(magnitude),
      roughness_(roughness),
      fadeIn_(std::max(fadeIn, 0.0f)),
      fadeOut_(std::max(fadeOut, 0.0f)),
      seed_(seed),
      // Without a fade-in the shake starts at full strength and fades out at once.
      fade_(fadeIn > 0.0f ? 0.0f : 1.0f),
      fadingOut_(fadeIn <= 0.0f) {}

void Shake::update(float dt) {
  if (finished_) return;
  if (!fadingOut_) {
    fade_ += dt / fadeIn_;
    if (fade_ >= 1.0f) {
      fade_ = 1.0f;
      fadingOut_ = true;
    }
  } else {
    fade_ = fadeOut_ > 0.0f ? fade_ - dt / fadeOut_ : 0.0f;
  }
  if (fade_ <= 0.0f) {
    fade_ = 0.0f;
    finished_ = true;
    amount_ = Vec3{0.0f};
    return;
  }
  tick_ += dt * roughness_;
  amount_ = noise(tick_, seed_) * magnitude_ * fade_;
}

Shake& Shaker::shakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut, float seed) {
  shakes_.push_back(std::make_unique<Shake>(magnitude, roughness, fadeIn, fadeOut, seed));
  return *shakes_.back();
}

void Shaker::update(float dt) {
  std::erase_if(shakes_, [](const auto& s) { return s->finished(); });
  position_ = Vec3{0.0f};
  rotation_ = Vec3{0.0f};
  for (const auto& s : shakes_) {
    s->update(dt);
    position_ += s->positionOffset();
    rotation_ += s->rotationOffset();
  }
}

}  // namespace sp::fx
