/*
 * Checks the conversions between date text, day number, Unix time and ISO week. A table of edge
 * dates gives fixed answers, and a sweep over 400 years then checks that number, date and text
 * lead back to each other. The remaining tests mark out which inputs give no result.
 */
#include "board/CalendarDay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/IsoWeek.h"

namespace {

using board::CalendarDay;
using board::IsoWeek;

// Dates around the edges of months, leap years, ISO weeks and the epoch, with their day
// numbers and weeks as a second implementation (Python's datetime) gives them.
struct DayCase {
  std::string text;
  // Counted from 1970-01-01, which is 0; earlier dates are negative.
  std::int64_t days;
  std::string week;
};

// The year of a week can differ from that of the date. 2019-12-30 is a Monday whose week has its
// Thursday in 2020, so it belongs to 2020-W01.
const std::vector<DayCase> kDays = {
    {"1970-01-01", 0, "1970-W01"},     {"1969-12-31", -1, "1970-W01"},    {"0001-01-01", -719162, "0001-W01"},
    {"2008-12-29", 14242, "2009-W01"}, {"2019-12-30", 18260, "2020-W01"}, {"2020-12-31", 18627, "2020-W53"},
    {"2021-01-03", 18630, "2020-W53"}, {"2021-01-04", 18631, "2021-W01"}, {"2024-12-30", 20087, "2025-W01"},
    {"2026-12-31", 20818, "2026-W53"}, {"2027-01-01", 20819, "2026-W53"},
};

TEST(CalendarDay, DayNumbersAndIsoWeeksMatchASecondImplementation) {
  for (const DayCase& c : kDays) {
    const auto day = CalendarDay::Parse(c.text);
    ASSERT_TRUE(day) << c.text;
    EXPECT_EQ(day->DaysSinceEpoch(), c.days) << c.text;
    EXPECT_EQ(CalendarDay::FromDaysSinceEpoch(c.days), day) << c.text;
    EXPECT_EQ(day->Text(), c.text);
    EXPECT_EQ(day->Week().Text(), c.week) << c.text;
  }
}

TEST(CalendarDay, EveryDayOfFourHundredYearsGoesToItsNumberAndBack) {
  // One whole cycle of the calendar, so every leap rule is crossed.
  const std::int64_t first = CalendarDay{2000, 1, 1}.DaysSinceEpoch();
  std::int64_t expected = first;
  // 146097 is 400 * 365 plus 97 leap days: 100 years divisible by 4, less 4 centuries, plus the
  // one divisible by 400.
  for (std::int64_t n = first; n < first + 146097; ++n) {
    const CalendarDay day = CalendarDay::FromDaysSinceEpoch(n).value();
    ASSERT_EQ(day.DaysSinceEpoch(), expected++) << day.Text();
    ASSERT_EQ(CalendarDay::Parse(day.Text()), day) << day.Text();
  }
}

TEST(CalendarDay, ParseTakesOnlyDatesThatExistInTheExactForm) {
  // 2100-02-29 fails because 2100 is divisible by 100 but not by 400. The full-width digits fail
  // because only ASCII digits count.
  for (const char* bad : {"2025-02-29", "2100-02-29", "2025-13-01", "2025-00-10", "2025-04-31", "2025-01-00",
                          "0000-01-01", "2025-1-01", "2025-01-1", "25-01-01", "2025/01/01", " 2025-01-01",
                          "2025-01-01 ", "2025-01-01\n", "+025-01-01", "２０２５-01-01", "", "2025-01-0x"}) {
    EXPECT_FALSE(CalendarDay::Parse(bad)) << bad;
  }
  EXPECT_TRUE(CalendarDay::Parse("2000-02-29"));
  EXPECT_TRUE(CalendarDay::Parse("2024-02-29"));
  EXPECT_TRUE(CalendarDay::Parse("9999-12-31"));
}

TEST(CalendarDay, UnixTimeFallsInTheUtcDayItBelongsTo) {
  EXPECT_EQ(CalendarDay::OfUnixTime(0)->Text(), "1970-01-01");
  EXPECT_EQ(CalendarDay::OfUnixTime(86399)->Text(), "1970-01-01");
  EXPECT_EQ(CalendarDay::OfUnixTime(86400)->Text(), "1970-01-02");
  // The division into days must round down: -1 / 86400 is 0 in C++, which would put the last
  // second of 1969 into 1970.
  EXPECT_EQ(CalendarDay::OfUnixTime(-1)->Text(), "1969-12-31");
  EXPECT_EQ(CalendarDay::OfUnixTime(-86400)->Text(), "1969-12-31");
  EXPECT_EQ(CalendarDay::OfUnixTime(-86401)->Text(), "1969-12-30");
  EXPECT_EQ(CalendarDay::OfUnixTime(1747699200)->Text(), "2025-05-20");
  // These times lie billions of years away, far beyond the four-digit years a date can hold.
  EXPECT_FALSE(CalendarDay::OfUnixTime(INT64_MAX));
  EXPECT_FALSE(CalendarDay::OfUnixTime(INT64_MIN));
}

TEST(IsoWeek, ParseTakesOnlyWeeksThatExist) {
  EXPECT_EQ(IsoWeek::Parse("2020-W53"), (IsoWeek{2020, 53}));
  EXPECT_EQ(IsoWeek::Parse("2025-W01"), (IsoWeek{2025, 1}));
  EXPECT_EQ(IsoWeek::Parse("2025-W52"), (IsoWeek{2025, 52}));
  for (const char* bad : {"2021-W53", "2025-W00", "2025-W54", "2025-W1", "2025W01", "2025-w01", "0000-W01", "2025-01",
                          "2025-W0a", "", "2025-W01 "}) {
    EXPECT_FALSE(IsoWeek::Parse(bad)) << bad;
  }
}

// A year has 53 weeks when it starts on a Thursday, as 2026 does, or when it is a leap year
// starting on a Wednesday, as 2020 is.
TEST(IsoWeek, LongYearsAreThoseOfAThursday) {
  for (const int year : {2004, 2009, 2015, 2020, 2026, 2032}) EXPECT_EQ(IsoWeek::WeeksIn(year), 53) << year;
  for (const int year : {2019, 2021, 2022, 2023, 2024, 2025}) EXPECT_EQ(IsoWeek::WeeksIn(year), 52) << year;
}

}  // namespace
