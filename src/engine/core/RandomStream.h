#pragma once
#include <array>
#include <cstdint>

namespace engine {

// A seedable stream of random numbers that every build and every other program can
// reproduce bit for bit: xoshiro256** seeded through SplitMix64, bounded integers by
// Lemire's multiply-and-reject method and floats from the top 24 bits. docs/random.md
// writes the algorithm out in full, with values to check an implementation against.
// No standard-library distribution is involved: those differ between libraries.
class RandomStream {
 public:
  using State = std::array<std::uint64_t, 4>;

  RandomStream() { Seed(0); }
  explicit RandomStream(std::uint64_t seed) { Seed(seed); }

  // The four state words are the first four outputs of SplitMix64 started at seed.
  void Seed(std::uint64_t seed);
  // The next 64 bits of xoshiro256**.
  std::uint64_t Next();
  // An integer v with 0 <= v < bound, every value equally likely; 0 without a draw when
  // bound is 0.
  std::uint32_t Below(std::uint32_t bound);
  // An integer v with min <= v < max; min without a draw when max <= min.
  std::int32_t Range(std::int32_t min, std::int32_t max);
  // A float v with 0 <= v < 1, a multiple of 2^-24.
  float NextFloat();

  const State& state() const { return m_State; }
  bool operator==(const RandomStream&) const = default;

  // One step of SplitMix64: advances state and answers its output.
  static std::uint64_t SplitMix64(std::uint64_t& state);

 private:
  State m_State{};
};

}  // namespace engine
