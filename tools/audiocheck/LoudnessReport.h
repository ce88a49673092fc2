#pragma once
#include <optional>
#include <vector>

#include "Recording.h"

namespace audiocheck {

// How loud a recording is, window by window: the RMS of every sample of every channel.
class LoudnessReport {
 public:
  struct Window {
    double start = 0.0;  // seconds
    double end = 0.0;
    double rms = 0.0;  // 0 (silence) to 1 (full scale)
  };

  LoudnessReport(const Recording& recording, double windowSeconds);

  const std::vector<Window>& windows() const { return m_Windows; }
  double seconds() const { return m_Seconds; }

  // The RMS of the loudest window that overlaps [from, to); nothing when the recording has
  // no samples there.
  std::optional<double> LoudestIn(double from, double to) const;

  // 20 log10(rms), with silence at -120 dBFS rather than minus infinity.
  static double ToDecibels(double rms);

 private:
  std::vector<Window> m_Windows;
  double m_Seconds = 0.0;
};

}  // namespace audiocheck
