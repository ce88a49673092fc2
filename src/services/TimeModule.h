#pragma once
#include <cstdint>
#include <string>

#include "services/ITimeService.h"

namespace services {

class TimeModule : public ITimeService {
 public:
  // The parts truncate toward zero, so a negative count gives parts that are zero or
  // negative; its text is the text of the positive count with a leading '-'.
  void SetTotalSeconds(int value) override;
  int GetSeconds() const override;
  int GetMinutes() const override;
  int GetHours() const override;
  // Hours take as many digits as they need: 100 hours give "100:00:00".
  std::string GetTimeString(bool withSpace) const override;

 private:
  std::int64_t totalSeconds = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  // Each part is written with at least two digits, zero-padded.
  const std::string format = "00";
  const std::string split = ":";
  const std::string split2 = " : ";
};

}  // namespace services
