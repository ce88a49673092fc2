/*
 * Gives the current moment, real or set by a test, and converts moments to and from local calendar
 * fields and a fixed 19-character text. The text functions go through the calendar ones.
 * Conversions work in whole seconds, so a fraction of a second does not survive the round trip.
 */
#include "engine/time/Clock.h"

#include <cstdio>

namespace engine {
namespace {

// A static inside the function is built at first use, so it is ready even for a call made while
// other globals are being built.
std::optional<Clock::TimePoint>& TestMoment() {
  static std::optional<Clock::TimePoint> moment;
  return moment;
}

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> ReadDigits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

Clock::TimePoint Clock::Now() {
  const auto& moment = TestMoment();
  return moment ? *moment : std::chrono::system_clock::now();
}

void Clock::SetForTests(TimePoint moment) { TestMoment() = moment; }

void Clock::ClearForTests() { TestMoment().reset(); }

std::tm Clock::ToLocal(TimePoint moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

Clock::TimePoint Clock::FromLocal(const std::tm& local) {
  std::tm copy = local;
  // -1 has mktime work out daylight saving itself. It also rewrites the fields it is given, hence
  // the copy.
  copy.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&copy));
}

Clock::TimePoint Clock::FromLocal(int year, int month, int day, int hour, int minute, int second) {
  // tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return FromLocal(local);
}

std::string Clock::ToLocalText(TimePoint moment) {
  const std::tm local = ToLocal(moment);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

std::optional<Clock::TimePoint> Clock::FromLocalText(std::string_view text) {
  // The length is tested first, so that the fixed positions read after it exist.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto year = ReadDigits(text, 0, 4);
  const auto month = ReadDigits(text, 5, 2);
  const auto day = ReadDigits(text, 8, 2);
  const auto hour = ReadDigits(text, 11, 2);
  const auto minute = ReadDigits(text, 14, 2);
  const auto second = ReadDigits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // A second of 60 is taken, as in a leap second, and rolls over: 23:59:60 becomes midnight.
  if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 60) {
    return std::nullopt;
  }
  return FromLocal(*year, *month, *day, *hour, *minute, *second);
}

}  // namespace engine
