/*
 * Checks ClampInt with ordinary and reversed ranges, where the order of its steps shows: 5 with
 * min 10 and max 0 is raised to 10, then lowered to 0.
 */
#include "framework/MathHelper.h"

#include <gtest/gtest.h>

namespace frameworktest {
namespace {

TEST(MathHelper, ClampIntRaisesToMinThenLowersToMax) {
  const struct {
    int value, min, max, expected;
  } cases[] = {{5, 0, 10, 5}, {-3, 0, 10, 0}, {12, 0, 10, 10}, {0, 0, 0, 0},
               {5, 10, 0, 0}, {20, 10, 0, 0}, {-5, 10, 0, 0}};  // min > max: the answer is max
  for (const auto& c : cases)
    EXPECT_EQ(framework::MathHelper::ClampInt(c.value, c.min, c.max), c.expected)
        << c.value << " in [" << c.min << ", " << c.max << "]";
}

}  // namespace
}  // namespace frameworktest
