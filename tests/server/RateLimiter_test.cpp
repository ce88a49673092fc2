#include "server/RateLimiter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using server::RateLimiter;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(RateLimiter, ABurstGoesThroughThenOneRequestPerPeriod) {
  RateLimiter limiter({3, 0.5});
  const auto start = RateLimiter::Clock::time_point() + seconds(1000);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.Take("a", start), 0) << i;
  // One token every two seconds: the fourth request waits two.
  EXPECT_EQ(limiter.Take("a", start), 2);
  EXPECT_EQ(limiter.Take("a", start + milliseconds(1500)), 1);
  EXPECT_EQ(limiter.Take("a", start + seconds(2)), 0);
  EXPECT_EQ(limiter.Take("a", start + seconds(2)), 2);
  // A long rest fills the bucket to the burst, not beyond it.
  const auto later = start + seconds(3600);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(limiter.Take("a", later), 0) << i;
  EXPECT_GT(limiter.Take("a", later), 0);
}

TEST(RateLimiter, KeysHaveBucketsOfTheirOwn) {
  RateLimiter limiter({1, 0.001});
  const auto now = RateLimiter::Clock::time_point() + seconds(10);
  EXPECT_EQ(limiter.Take("a", now), 0);
  EXPECT_GT(limiter.Take("a", now), 0);
  EXPECT_EQ(limiter.Take("b", now), 0);
  // A clock that goes back gives nothing away.
  EXPECT_GT(limiter.Take("a", now - seconds(5)), 0);
}

TEST(RateLimiter, AFloodOfNewKeysStaysWithinTheBound) {
  RateLimiter limiter({2, 1}, 100);
  auto now = RateLimiter::Clock::time_point() + seconds(10);
  for (int i = 0; i < 10000; ++i) {
    EXPECT_EQ(limiter.Take("address " + std::to_string(i), now), 0);
    EXPECT_LE(limiter.keyCount(), 100u);
  }
  // Keys whose buckets have filled again are the first to go.
  now += seconds(10);
  EXPECT_EQ(limiter.Take("busy", now), 0);
  EXPECT_EQ(limiter.Take("busy", now), 0);
  EXPECT_GT(limiter.Take("busy", now), 0);
  EXPECT_LE(limiter.keyCount(), 100u);
  EXPECT_GT(limiter.Take("busy", now), 0);
}

}  // namespace
