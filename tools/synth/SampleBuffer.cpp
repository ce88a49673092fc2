/*
 * Voices mix into the buffer through Add and AddPanned, which apply the looping rule; whole-buffer
 * passes such as fading and normalising then rework the finished mix in place. Fading comes before
 * normalising in the effects, since a fade can lower the peak.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace synth {

// m_Data is sized from m_Frames, so m_Frames must stay declared before it in the class. For
// example, 0.08 s in mono gives 3528 frames.
SampleBuffer::SampleBuffer(double seconds, int channels, bool looping)
    : m_Channels(channels),
      m_Frames(static_cast<std::size_t>(std::lround(seconds * kRate))),
      m_Looping(looping),
      m_Data(m_Frames * static_cast<std::size_t>(channels), 0.0f) {}

void SampleBuffer::Add(std::size_t frame, int channel, float value) {
  if (frame >= m_Frames) {
    if (!m_Looping || m_Frames == 0) return;
    // The modulo folds in a tail longer than the whole loop too.
    frame %= m_Frames;
  }
  m_Data[frame * static_cast<std::size_t>(m_Channels) + static_cast<std::size_t>(channel)] += value;
}

void SampleBuffer::AddPanned(std::size_t frame, float value, float pan) {
  if (m_Channels == 1) {
    Add(frame, 0, value);
    return;
  }
  // Equal-power panning keeps a sound equally loud wherever it is placed.
  const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
  // At pan 0 the angle is 45 degrees, so each side gets 0.707 * 1.414 = 1 and a centred sound
  // keeps its level.
  Add(frame, 0, value * std::cos(angle) * 1.41421356f);
  Add(frame, 1, value * std::sin(angle) * 1.41421356f);
}

float SampleBuffer::Sample(std::size_t frame, int channel) const {
  return m_Data[frame * static_cast<std::size_t>(m_Channels) + static_cast<std::size_t>(channel)];
}

// Unlike Add, this neither wraps nor drops: frame must be below Frames().
void SampleBuffer::Set(std::size_t frame, int channel, float value) {
  m_Data[frame * static_cast<std::size_t>(m_Channels) + static_cast<std::size_t>(channel)] = value;
}

float SampleBuffer::Peak() const {
  float peak = 0.0f;
  for (const float v : m_Data) peak = std::max(peak, std::fabs(v));
  return peak;
}

void SampleBuffer::NormaliseTo(float peakDb) {
  const float peak = Peak();
  if (peak <= 0.0f) return;
  // With peakDb at -6 the target is about 0.501, so a peak of 2.0 gives a gain of 0.25.
  const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
  for (float& v : m_Data) v *= gain;
}

void SampleBuffer::FadeEdges(double fadeInSeconds, double fadeOutSeconds) {
  const auto fadeIn = std::min(m_Frames, static_cast<std::size_t>(fadeInSeconds * kRate));
  const auto fadeOut = std::min(m_Frames, static_cast<std::size_t>(fadeOutSeconds * kRate));
  for (std::size_t i = 0; i < fadeIn; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fadeIn);
    for (int c = 0; c < m_Channels; ++c) Set(i, c, Sample(i, c) * g);
  }
  for (std::size_t i = 0; i < fadeOut; ++i) {
    // The very last frame reaches zero exactly.
    const float g = static_cast<float>(i) / static_cast<float>(fadeOut);
    const std::size_t frame = m_Frames - 1 - i;
    for (int c = 0; c < m_Channels; ++c) Set(frame, c, Sample(frame, c) * g);
  }
}

}  // namespace synth
