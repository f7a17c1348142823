#pragma once
// The engine's random generator: seedable, so that headless runs repeat.
#include <cstdint>
#include <random>

namespace sp {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void seed(uint32_t s) { gen_.seed(s); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // A float in [min, max].
  float range(float min, float max);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 gen_;
};

}  // namespace sp
