/*
 * Checks Clock's test override of the present moment and its conversions between time points,
 * local calendar fields and text.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace {

using engine::Clock;

TEST(Clock, MomentSetForTestsIsNowUntilCleared) {
  const Clock::TimePoint moment = Clock::FromLocal(2024, 3, 1, 3, 59, 30);
  Clock::SetForTests(moment);
  EXPECT_EQ(Clock::Now(), moment);
  const std::tm local = Clock::ToLocal(Clock::Now());
  EXPECT_EQ(local.tm_hour, 3);
  EXPECT_EQ(local.tm_min, 59);
  EXPECT_EQ(local.tm_sec, 30);
  Clock::ClearForTests();
  // The fixed moment lies in the past, so a cleared clock cannot still return it.
  EXPECT_NE(Clock::Now(), moment);
}

TEST(Clock, FromLocalRollsFieldsOver) {
  // Day 32 of December becomes 1 January 2024; tm_year counts from 1900, tm_mon and tm_yday from
  // 0.
  const std::tm local = Clock::ToLocal(Clock::FromLocal(2023, 12, 32, 4, 0, 0));
  EXPECT_EQ(local.tm_year + 1900, 2024);
  EXPECT_EQ(local.tm_mon, 0);
  EXPECT_EQ(local.tm_mday, 1);
  EXPECT_EQ(local.tm_yday, 0);
}

TEST(Clock, LocalTextRoundTripsAndRejectsOtherForms) {
  const Clock::TimePoint moment = Clock::FromLocal(2024, 2, 29, 23, 5, 9);
  EXPECT_EQ(Clock::ToLocalText(moment), "2024-02-29T23:05:09");
  EXPECT_EQ(Clock::FromLocalText("2024-02-29T23:05:09"), moment);
  // Each text breaks the form once: empty, a space for the T, month 13, hour 24, an unpadded
  // month, a letter in the seconds, enclosing quotes.
  for (const char* bad : {"", "2024-02-29 23:05:09", "2024-13-01T00:00:00", "2024-02-29T24:00:00", "2024-2-29T23:05:09",
                          "2024-02-29T23:05:0x", "\"2024-02-29T23:05:09\""}) {
    EXPECT_EQ(Clock::FromLocalText(bad), std::nullopt) << bad;
  }
}

}  // namespace
