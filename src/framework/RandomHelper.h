#pragma once

namespace framework {

// Random ranges for what only looks random, from the engine's cosmetic stream: the board's
// rules never draw from it.
class RandomHelper {
 public:
  // min <= v < max (min when max <= min).
  static int Range(int min, int max);
  // From min to max.
  static float Range(float min, float max);
};

}  // namespace framework
