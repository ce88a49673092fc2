/*
 * Checks how a request target is split into a path and decoded query pairs, and that a broken
 * percent escape refuses the whole target.
 */
#include "server/HttpRequest.h"

#include <gtest/gtest.h>

namespace {

using server::HttpRequest;

TEST(HttpRequest, SplitsTheTargetAndDecodesTheQuery) {
  // The empty pair in "&&" is dropped, "flag" without "=" gets an empty value, "+" becomes a
  // space, and %e2%9c%93 is the UTF-8 form of U+2713.
  const auto split = HttpRequest::SplitTarget("/v1/leaderboards/alltime?limit=5&around=ab%2Fc+d&&flag&x=%e2%9c%93");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->first, "/v1/leaderboards/alltime");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"limit", "5"}, {"around", "ab/c d"}, {"flag", ""}, {"x", "\u2713"}};
  EXPECT_EQ(split->second, expected);

  HttpRequest request;
  request.query = split->second;
  EXPECT_EQ(request.Query("around"), "ab/c d");
  EXPECT_FALSE(request.Query("missing"));
}

TEST(HttpRequest, RefusesBrokenEscapes) {
  for (const char* bad : {"/v1?limit=%", "/v1?limit=%4", "/v1?limit=%zz", "/v1?%=1"}) {
    EXPECT_FALSE(HttpRequest::SplitTarget(bad)) << bad;
  }
  EXPECT_TRUE(HttpRequest::SplitTarget("/v1/health"));
  // A "?" with nothing after it is an empty query, not an error.
  EXPECT_TRUE(HttpRequest::SplitTarget("/v1?"));
}

}  // namespace
