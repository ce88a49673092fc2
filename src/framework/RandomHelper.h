#pragma once

namespace framework {

// Random ranges from the engine's one seedable generator.
class RandomHelper {
 public:
  // min <= v < max (min when max <= min).
  static int Range(int min, int max);
  // min <= v <= max.
  static float Range(float min, float max);
};

}  // namespace framework
