/*
 * Converts between dates, their text and a count of days from 1970-01-01. The day count is the
 * common ground: moments in time and ISO weeks are worked out on it and turned back into dates by
 * FromDaysSinceEpoch. Parse and FromDaysSinceEpoch return nothing for a date outside years 1 to
 * 9999.
 */
#include "board/CalendarDay.h"

#include <cstdio>

namespace board {
namespace {

constexpr std::int32_t kMinYear = 1;
constexpr std::int32_t kMaxYear = 9999;

bool IsLeapYear(std::int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; 2024 and 2000 have 29 days in February, 1900
// has 28.
std::int32_t DaysInMonth(std::int32_t year, std::int32_t month) {
  static constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The digits of text[from, from + count) as a number; -1 unless every one is a digit.
std::int32_t Digits(std::string_view text, std::size_t from, std::size_t count) {
  std::int32_t value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Days from 1970-01-01 to a date (Howard Hinnant's days_from_civil, on 400-year eras).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  year -= month <= 2 ? 1 : 0;
  // Plain division rounds toward zero, so negative years are shifted first to round down.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // The days before 1 May, two months after March, are (153 * 2 + 2) / 5 = 61, which is 31 + 30.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// 1 for Monday to 7 for Sunday; 1970-01-01 was a Thursday.
std::int64_t IsoWeekday(std::int64_t days) { return ((days % 7 + 7 + 3) % 7) + 1; }

}  // namespace

std::optional<CalendarDay> CalendarDay::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const CalendarDay parsed{Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2)};
  // Digits gives -1 for a non-digit, which falls below every lower bound here. The month is
  // checked before DaysInMonth uses it.
  if (parsed.year < kMinYear || parsed.month < 1 || parsed.month > 12) return std::nullopt;
  if (parsed.day < 1 || parsed.day > DaysInMonth(parsed.year, parsed.month)) return std::nullopt;
  return parsed;
}

std::optional<CalendarDay> CalendarDay::FromDaysSinceEpoch(std::int64_t days) {
  // Checking first keeps the sum below from overflowing and the final casts within 32 bits.
  if (days < DaysFromCivil(kMinYear, 1, 1) || days > DaysFromCivil(kMaxYear, 12, 31)) return std::nullopt;
  // Howard Hinnant's civil_from_days.
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return CalendarDay{static_cast<std::int32_t>(year), static_cast<std::int32_t>(month), static_cast<std::int32_t>(day)};
}

// One second before 1970 gives 0 - 1 = -1, which is 1969-12-31.
std::optional<CalendarDay> CalendarDay::OfUnixTime(std::int64_t seconds) {
  constexpr std::int64_t kDay = 86400;
  // Floor division: a moment before 1970 belongs to the day it falls in, not the next.
  return FromDaysSinceEpoch(seconds / kDay - (seconds % kDay < 0 ? 1 : 0));
}

std::int64_t CalendarDay::DaysSinceEpoch() const { return DaysFromCivil(year, month, day); }

std::string CalendarDay::Text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

IsoWeek CalendarDay::Week() const {
  const std::int64_t days = DaysSinceEpoch();
  // A week belongs to the year its Thursday falls in.
  const std::int64_t thursday = days - (IsoWeekday(days) - 1) + 3;
  const std::int64_t thursdayYear = FromDaysSinceEpoch(thursday).value_or(CalendarDay{year, 1, 1}).year;
  // 2021-01-01 is a Friday; its Thursday is 2020-12-31, 365 days after 1 January 2020, so the week
  // is 365 / 7 + 1 = 53 of 2020.
  const auto week = static_cast<std::int32_t>((thursday - DaysFromCivil(thursdayYear, 1, 1)) / 7 + 1);
  return IsoWeek{static_cast<std::int32_t>(thursdayYear), week};
}

}  // namespace board
