#include "services/TimeModule.h"

namespace services {
namespace {

// A part written with at least as many digits as the format has zeros.
std::string FormatPart(std::int64_t value, const std::string& format) {
  std::string digits = std::to_string(value);
  if (digits.size() < format.size()) digits.insert(0, format.size() - digits.size(), '0');
  return digits;
}

}  // namespace

void TimeModule::SetTotalSeconds(int value) {
  totalSeconds = value;
  seconds = value % 60;
  hours = value / 3600;
  minutes = value % 3600 / 60;
}

int TimeModule::GetSeconds() const { return seconds; }

int TimeModule::GetMinutes() const { return minutes; }

int TimeModule::GetHours() const { return hours; }

std::string TimeModule::GetTimeString(bool withSpace) const {
  // Formatting the magnitude keeps one sign in front ("-01:02:05") instead of one per part.
  const std::int64_t magnitude = totalSeconds < 0 ? -totalSeconds : totalSeconds;
  const std::string& separator = withSpace ? split2 : split;
  return (totalSeconds < 0 ? "-" : "") + FormatPart(magnitude / 3600, format) + separator +
         FormatPart(magnitude % 3600 / 60, format) + separator + FormatPart(magnitude % 60, format);
}

}  // namespace services
