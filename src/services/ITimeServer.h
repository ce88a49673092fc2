#pragma once
#include <functional>

#include "engine/time/Clock.h"

namespace services {

// The current time as a world-time service tells it, so that time-dependent features do
// not hang on the device clock; the device clock stands in until an answer arrives.
class ITimeServer {
 public:
  virtual ~ITimeServer() = default;

  // Asks the service; the callback learns whether a server time was received.
  virtual void RequestTimeNow(std::function<void(bool)> callback) = 0;
  virtual bool IsHaveTimeNow() const = 0;
  // The server time received (the moment of the answer; it does not advance), or the
  // device clock's current time when there is none.
  virtual engine::Clock::TimePoint GetTimeNow() const = 0;
};

}  // namespace services
