#pragma once
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one wall clock of the game. Daily resets and time services read it, so that a test
// can put the whole game at 03:59:30 without touching the machine's clock.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The current moment: the system clock, or the moment set for tests.
  static TimePoint Now();

  static void SetForTests(TimePoint moment);
  static void ClearForTests();

  // Broken-down local time of a moment, in the machine's time zone.
  static std::tm ToLocal(TimePoint moment);
  // The moment of a local date and time; out-of-range fields roll over (day 32 is the
  // first of the next month), and daylight saving is worked out by the system.
  static TimePoint FromLocal(const std::tm& local);
  static TimePoint FromLocal(int year, int month, int day, int hour, int minute, int second);

  // Local date and time as "YYYY-MM-DDTHH:MM:SS", the form in which moments are stored.
  static std::string ToLocalText(TimePoint moment);
  // Reads ToLocalText's form back; nothing when the text is not of that form.
  static std::optional<TimePoint> FromLocalText(std::string_view text);
};

}  // namespace engine
