/*
 * Reads the kernel's clocks through one helper that folds seconds and nanoseconds into a single
 * count, and picks memory figures out of /proc/self/status by name.
 */
#include "game/ProcessClock.h"

#include <time.h>

#include <fstream>
#include <string>

namespace bench {
namespace {

std::int64_t Read(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A "Name:   1234 kB" line of /proc/self/status.
std::int64_t StatusKb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == name + ":") {
      std::int64_t kb = 0;
      status >> kb;
      return kb;
    }
    // Drops the rest of the line, so that the next word read is again a name and not a value.
    status.ignore(4096, '\n');
  }
  // Reached when no line matches or the file did not open.
  return 0;
}

}  // namespace

std::int64_t ProcessClock::ThreadCpuNs() { return Read(CLOCK_THREAD_CPUTIME_ID); }
std::int64_t ProcessClock::ProcessCpuNs() { return Read(CLOCK_PROCESS_CPUTIME_ID); }
std::int64_t ProcessClock::RealtimeNs() { return Read(CLOCK_REALTIME); }
std::int64_t ProcessClock::MonotonicNs() { return Read(CLOCK_MONOTONIC); }
std::int64_t ProcessClock::ResidentKb() { return StatusKb("VmRSS"); }
std::int64_t ProcessClock::PeakResidentKb() { return StatusKb("VmHWM"); }

}  // namespace bench
