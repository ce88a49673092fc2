#pragma once

namespace synth {

// A two-pole state-variable filter (topology-preserving form, stable for any cutoff
// below Nyquist) whose cutoff may change every sample, for sweeps.
class StateVariableFilter {
 public:
  explicit StateVariableFilter(float resonanceQ);

  void SetCutoff(float hertz);
  // Feeds one sample; the three responses are read after it.
  void Process(float input);

  float LowPass() const { return m_Low; }
  float BandPass() const { return m_Band; }
  float HighPass() const { return m_High; }

 private:
  float m_Damping;
  float m_G = 0.0f;
  float m_Ic1 = 0.0f;
  float m_Ic2 = 0.0f;
  float m_Low = 0.0f;
  float m_Band = 0.0f;
  float m_High = 0.0f;
};

}  // namespace synth
