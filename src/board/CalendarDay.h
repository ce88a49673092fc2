#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/IsoWeek.h"

namespace board {

// A date of the proleptic Gregorian calendar, with no time of day and no time zone: the
// daily board is the board of such a day (the player's local date), and the server ranks
// games by it. Years 1 to 9999, so that the text is always YYYY-MM-DD.
struct CalendarDay {
  std::int32_t year = 1970;
  std::int32_t month = 1;
  std::int32_t day = 1;

  // "YYYY-MM-DD" exactly: four, two and two digits, a date that exists. Nothing else.
  static std::optional<CalendarDay> Parse(std::string_view text);
  // The day `days` after 1970-01-01 (negative: before it); nothing outside years 1 to 9999.
  static std::optional<CalendarDay> FromDaysSinceEpoch(std::int64_t days);
  // The day in Coordinated Universal Time of a moment in seconds since 1970-01-01 00:00 UTC.
  static std::optional<CalendarDay> OfUnixTime(std::int64_t seconds);

  std::int64_t DaysSinceEpoch() const;
  std::string Text() const;
  // The ISO 8601 week the day belongs to (weeks start on Monday; a year's first week holds
  // its first Thursday), whose year may be the one before or after the day's own.
  IsoWeek Week() const;

  auto operator<=>(const CalendarDay&) const = default;
};

}  // namespace board
