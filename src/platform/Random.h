#pragma once
// The one seedable random source for every random choice of the game.

#include <cstdint>
#include <random>

namespace sg {

class Random {
 public:
  explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float Value() { return Range(0.f, 1.f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace sg
