/*
 * Each input sample updates two integrator states, from which the three responses are taken
 * together. SetCutoff leaves those states alone, so a sweep continues smoothly.
 */
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>

#include "SampleBuffer.h"

namespace synth {

StateVariableFilter::StateVariableFilter(float resonanceQ) : m_Damping(1.0f / resonanceQ) { SetCutoff(1000.0f); }

void StateVariableFilter::SetCutoff(float hertz) {
  // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
  // 19845 Hz.
  const float nyquistSafe = 0.45f * SampleBuffer::kRate;
  const float f = std::clamp(hertz, 10.0f, nyquistSafe);
  m_G = std::tan(3.14159265f * f / SampleBuffer::kRate);
}

void StateVariableFilter::Process(float input) {
  const float a1 = 1.0f / (1.0f + m_G * (m_G + m_Damping));
  const float v3 = input - m_Ic2;
  const float v1 = a1 * m_Ic1 + m_G * a1 * v3;
  const float v2 = m_Ic2 + m_G * v1;
  m_Ic1 = 2.0f * v1 - m_Ic1;
  m_Ic2 = 2.0f * v2 - m_Ic2;
  m_Low = v2;
  m_Band = v1;
  m_High = input - m_Damping * v1 - v2;
}

}  // namespace synth
