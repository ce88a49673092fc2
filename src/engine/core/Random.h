#pragma once
#include <cstdint>

namespace engine {

// The one seedable generator of the run: uniform ranges for the game's rules.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  // An integer v with min <= v < max; min when max <= min.
  static int Range(int min, int max);
  // A float v with min <= v <= max.
  static float Range(float min, float max);
};

}  // namespace engine
