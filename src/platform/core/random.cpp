/*
 * Both overloads draw from one generator, so each draw shifts later results of either kind; an
 * empty range draws nothing.
 */
#include "platform/core/random.h"

namespace sp {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // This distribution includes its upper bound, hence the minus one.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  return d(gen_);
}

}  // namespace sp
