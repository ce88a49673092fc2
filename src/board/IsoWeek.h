#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// A week as ISO 8601 numbers it: the week-numbering year and the week, 1 to 52 or 53.
// The weekly leaderboard is the board of one such week.
struct IsoWeek {
  std::int32_t year = 1970;
  std::int32_t week = 1;

  // "YYYY-Www" exactly (2025-W07), a week that exists in that year. Nothing else.
  static std::optional<IsoWeek> Parse(std::string_view text);
  // 52 or 53: a year has 53 weeks when it starts on a Thursday, or is a leap year starting
  // on a Wednesday.
  static std::int32_t WeeksIn(std::int32_t year);

  std::string Text() const;

  auto operator<=>(const IsoWeek&) const = default;
};

}  // namespace board
