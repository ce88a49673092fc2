#pragma once
#include <cstdint>

namespace synth {

// White noise from a fixed seed, so that every build writes byte-identical files
// (the standard library's distributions differ between implementations).
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  // A value in [-1, 1).
  float Next();
  // A value in [0, 1).
  float NextUnit();

 private:
  std::uint32_t m_State;
};

}  // namespace synth
