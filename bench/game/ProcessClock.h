#pragma once
#include <cstdint>

namespace bench {

// What the running process can read about itself, for measurements.
class ProcessClock {
 public:
  // Processor time of the calling thread, in nanoseconds. The game runs on one thread,
  // so this is the frame's own work; the audio mixer and the driver's threads are not in it.
  static std::int64_t ThreadCpuNs();
  // Processor time of the whole process (every thread: the game, the audio mixer, a
  // software renderer's workers), in nanoseconds.
  static std::int64_t ProcessCpuNs();
  // Wall-clock time in nanoseconds since the epoch (comparable with `date +%s%N`).
  static std::int64_t RealtimeNs();
  // Monotonic time in nanoseconds.
  static std::int64_t MonotonicNs();
  // Resident memory now and at its peak, in kibibytes (0 where /proc cannot be read).
  static std::int64_t ResidentKb();
  static std::int64_t PeakResidentKb();
};

}  // namespace bench
