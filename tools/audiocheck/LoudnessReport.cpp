/*
 * The constructor cuts a recording into consecutive windows and keeps the RMS of each, so
 * LoudestIn only has to scan that finished list and ToDecibels converts a single value.
 */
#include "LoudnessReport.h"

#include <algorithm>
#include <cmath>

namespace audiocheck {

LoudnessReport::LoudnessReport(const Recording& recording, double windowSeconds) : m_Seconds(recording.Seconds()) {
  const std::size_t frames = recording.FrameCount();
  const auto channels = static_cast<std::size_t>(recording.channels);
  // At least one frame, or the loop below would never advance. For example, 0.1 s at 44100 Hz
  // gives 4410 frames.
  const auto framesPerWindow =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(windowSeconds * recording.rate)));
  for (std::size_t first = 0; first < frames; first += framesPerWindow) {
    const std::size_t last = std::min(frames, first + framesPerWindow);
    double sum = 0.0;
    for (std::size_t i = first * channels; i < last * channels; ++i) {
      const double v = recording.samples[i];
      sum += v * v;
    }
    const double count = static_cast<double>((last - first) * channels);
    m_Windows.push_back({static_cast<double>(first) / recording.rate, static_cast<double>(last) / recording.rate,
                         std::sqrt(sum / count)});
  }
}

std::optional<double> LoudnessReport::LoudestIn(double from, double to) const {
  std::optional<double> loudest;
  for (const Window& w : m_Windows) {
    if (w.end <= from || w.start >= to) continue;
    // A silent window still turns the result into 0.0, so an empty result means that no window
    // overlaps.
    loudest = std::max(loudest.value_or(0.0), w.rms);
  }
  return loudest;
}

double LoudnessReport::ToDecibels(double rms) { return rms > 1e-6 ? 20.0 * std::log10(rms) : -120.0; }

}  // namespace audiocheck
