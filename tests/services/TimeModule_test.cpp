/*
 * Gives TimeModule totals in seconds and checks the parts it splits them into and the clock texts
 * built from them.
 */
#include "services/TimeModule.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(TimeModule, SplitsSecondsAndFormatsClockTexts) {
  // 3725 is 1 * 3600 + 2 * 60 + 5. Hours do not wrap at 24, so 360000 gives 100. INT_MIN has no
  // positive int counterpart, so the total cannot simply be negated for the text.
  const struct {
    int total;
    int hours, minutes, seconds;
    const char* text;
    const char* spaced;
  } cases[] = {
      {0, 0, 0, 0, "00:00:00", "00 : 00 : 00"},
      {59, 0, 0, 59, "00:00:59", "00 : 00 : 59"},
      {3600, 1, 0, 0, "01:00:00", "01 : 00 : 00"},
      {3725, 1, 2, 5, "01:02:05", "01 : 02 : 05"},
      {86399, 23, 59, 59, "23:59:59", "23 : 59 : 59"},
      {360000, 100, 0, 0, "100:00:00", "100 : 00 : 00"},
      // Negative counts: truncated parts, one sign in front of the text.
      {-59, 0, 0, -59, "-00:00:59", "-00 : 00 : 59"},
      {-3725, -1, -2, -5, "-01:02:05", "-01 : 02 : 05"},
      {INT_MIN, -596523, -14, -8, "-596523:14:08", "-596523 : 14 : 08"},
  };
  services::TimeModule time;
  for (const auto& c : cases) {
    time.SetTotalSeconds(c.total);
    EXPECT_EQ(time.GetHours(), c.hours) << c.total;
    EXPECT_EQ(time.GetMinutes(), c.minutes) << c.total;
    EXPECT_EQ(time.GetSeconds(), c.seconds) << c.total;
    EXPECT_EQ(time.GetTimeString(false), c.text) << c.total;
    EXPECT_EQ(time.GetTimeString(true), c.spaced) << c.total;
  }
}

}  // namespace
