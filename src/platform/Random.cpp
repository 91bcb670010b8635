/*
 * Draws ints and floats from the same engine, so either kind advances the other's sequence.
 */
#include "platform/Random.h"

namespace sg {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

float Random::Range(float minInclusive, float maxInclusive) {
  // The negated test also catches a NaN bound.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine_);
}

}  // namespace sg
