#include "Noise.h"

namespace synth {

// xorshift never leaves a zero state, so a zero seed is moved off it.
Noise::Noise(std::uint32_t seed) : m_State(seed == 0 ? 0x9E3779B9u : seed) {}

float Noise::NextUnit() {
  m_State ^= m_State << 13;
  m_State ^= m_State >> 17;
  m_State ^= m_State << 5;
  return static_cast<float>(m_State >> 8) / 16777216.0f;
}

float Noise::Next() { return NextUnit() * 2.0f - 1.0f; }

}  // namespace synth
