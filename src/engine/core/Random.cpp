/*
 * Forwards to one shared RandomStream, seeded from the steady clock on first use, so runs differ
 * unless Seed is called.
 */
#include "engine/core/Random.h"

#include <chrono>

#include "engine/core/RandomStream.h"

namespace engine {
namespace {
RandomStream& Stream() {
  static RandomStream stream(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return stream;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Stream().Seed(seed); }

int Random::Range(int min, int max) { return Stream().Range(min, max); }

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // With min 2 and max 6, a draw of 0.25 gives 3.
  return min + (max - min) * Stream().NextFloat();
}

}  // namespace engine
