#include "engine/core/RandomStream.h"

namespace engine {
namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t RandomStream::SplitMix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void RandomStream::Seed(std::uint64_t seed) {
  // Four successive outputs of SplitMix64 are never all zero, the one state xoshiro
  // cannot leave.
  for (std::uint64_t& word : m_State) word = SplitMix64(seed);
}

std::uint64_t RandomStream::Next() {
  State& s = m_State;
  const std::uint64_t result = RotateLeft(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 45);
  return result;
}

std::uint32_t RandomStream::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // The top 32 bits times the bound: the high word is the value. The low words that
  // would favour some values over others (fewer than 2^32 mod bound of them) are drawn
  // again.
  std::uint64_t product = (Next() >> 32) * bound;
  auto low = static_cast<std::uint32_t>(product);
  if (low < bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    while (low < threshold) {
      product = (Next() >> 32) * bound;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<std::uint32_t>(product >> 32);
}

std::int32_t RandomStream::Range(std::int32_t min, std::int32_t max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + Below(span));
}

float RandomStream::NextFloat() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }

}  // namespace engine
