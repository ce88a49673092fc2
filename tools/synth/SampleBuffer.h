#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// Floating-point audio being composed, interleaved by channel. A looping buffer wraps
// everything written past its end round to its start, so that a note still ringing at
// the loop point carries on seamlessly when the loop starts again.
class SampleBuffer {
 public:
  static constexpr int kRate = 44100;

  SampleBuffer(double seconds, int channels, bool looping);

  int Channels() const { return m_Channels; }
  std::size_t Frames() const { return m_Frames; }
  bool IsLooping() const { return m_Looping; }

  // Mixes value into one sample; past the end it wraps (looping) or is dropped.
  void Add(std::size_t frame, int channel, float value);
  // Mixes a mono value into every channel, placed by pan (-1 left, 0 centre, 1 right).
  void AddPanned(std::size_t frame, float value, float pan);

  float Sample(std::size_t frame, int channel) const;
  void Set(std::size_t frame, int channel, float value);

  float Peak() const;
  // Scales the whole buffer so that its loudest sample sits at peakDb decibels below
  // full scale; a silent buffer stays silent.
  void NormaliseTo(float peakDb);
  // Short fades at both ends keep the first and last samples from clicking.
  void FadeEdges(double fadeInSeconds, double fadeOutSeconds);

  const std::vector<float>& Data() const { return m_Data; }

 private:
  int m_Channels;
  std::size_t m_Frames;
  bool m_Looping;
  std::vector<float> m_Data;
};

}  // namespace synth
