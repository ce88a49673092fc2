/*
 * Checks that GetNumber makes a number's text once and returns a reference that stays valid while
 * the cache grows.
 */
#include "framework/StringHelper.h"

#include <gtest/gtest.h>

#include <climits>

namespace frameworktest {
namespace {

using framework::StringHelper;

TEST(StringHelper, NumberTextIsMadeOnceAndServedFromTheCache) {
  // The cache may already hold texts, so growth is measured from here; -40417 must not be among
  // them.
  const std::size_t before = StringHelper::CachedCount();
  const std::string& first = StringHelper::GetNumber(-40417);
  EXPECT_EQ(first, "-40417");
  EXPECT_EQ(StringHelper::CachedCount(), before + 1);
  const std::string& again = StringHelper::GetNumber(-40417);
  EXPECT_EQ(&again, &first) << "the same text object";
  EXPECT_EQ(StringHelper::CachedCount(), before + 1);
  EXPECT_EQ(StringHelper::GetNumber(INT_MIN), "-2147483648");
  EXPECT_EQ(StringHelper::GetNumber(0), "0");
  EXPECT_EQ(&first, &StringHelper::GetNumber(-40417)) << "still the same after the map grew";
}

}  // namespace
}  // namespace frameworktest
