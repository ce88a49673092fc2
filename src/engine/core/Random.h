#pragma once
#include <cstdint>

namespace engine {

// The run's stream for what only looks random: effects, shakes, art. The board's rules
// never draw here (they have a stream of their own, framework::GameRecorder), so a
// window that draws an effect and a headless run that draws none deal the same boards.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  // An integer v with min <= v < max; min when max <= min.
  static int Range(int min, int max);
  // A float from min to max; min when max <= min.
  static float Range(float min, float max);
};

}  // namespace engine
