#pragma once
#include <string>

namespace services {

// Splits a number of seconds into hours, minutes and seconds for countdowns and timers.
class ITimeService {
 public:
  virtual ~ITimeService() = default;

  virtual void SetTotalSeconds(int value) = 0;
  virtual int GetSeconds() const = 0;
  virtual int GetMinutes() const = 0;
  virtual int GetHours() const = 0;
  // "HH:MM:SS", or "HH : MM : SS" with spaces.
  virtual std::string GetTimeString(bool withSpace) const = 0;
};

}  // namespace services
