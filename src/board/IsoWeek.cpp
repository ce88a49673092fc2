/*
 * Reads and writes the text of a week, and takes the length of a year from CalendarDay, so that
 * Parse refuses a week 53 in a year that has only 52.
 */
#include "board/IsoWeek.h"

#include <cstdio>

#include "board/CalendarDay.h"

namespace board {

std::optional<IsoWeek> IsoWeek::Parse(std::string_view text) {
  if (text.size() != 8 || text[4] != '-' || text[5] != 'W') return std::nullopt;
  IsoWeek parsed{0, 0};
  for (std::size_t i : {0, 1, 2, 3, 6, 7}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::int32_t& field = i < 4 ? parsed.year : parsed.week;
    field = field * 10 + (text[i] - '0');
  }
  // The year is tested first, so WeeksIn is never asked about year 0.
  if (parsed.year < 1 || parsed.week < 1 || parsed.week > WeeksIn(parsed.year)) return std::nullopt;
  return parsed;
}

std::int32_t IsoWeek::WeeksIn(std::int32_t year) {
  // 28 December always lies in its year's last week.
  return CalendarDay{year, 12, 28}.Week().week;
}

std::string IsoWeek::Text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-W%02d", year, week);
  return text;
}

}  // namespace board
