#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// The sum of two counts (score, stars, plays) that stops at the largest int32 instead of
// wrapping round: a save may be forged to hold any value up to it, and a wrapped sum is
// undefined behaviour and a negative score.
inline std::int32_t SaturatingSum(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

}  // namespace engine
