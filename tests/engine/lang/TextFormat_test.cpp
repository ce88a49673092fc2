/*
 * Runs FormatText over patterns with plain places such as %d and numbered ones such as %2$d, and
 * checks that values are filled in as text and that what cannot be filled stays unchanged.
 */
#include "engine/lang/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextFormat, PlacesTakeTheValuesInOrderOrByNumber) {
  // Each row holds a pattern, its values joined by |, and the result; an empty middle string means
  // no values.
  const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
      {"%d stars needed", "30", "30 stars needed"},
      {"Goal %d", "8", "Goal 8"},
      {"I reached %d in numrise with %d points", "9|1234", "I reached 9 in numrise with 1234 points"},
      {"%2$d点で%1$dに到達", "9|1234", "1234点で9に到達"},
      {"Progress can't be saved: %s", "the disk is full", "Progress can't be saved: the disk is full"},
      {"100%% sure, %s", "yes", "100% sure, yes"},
      // Places with no value, unknown places and a lone % at the end stay as they stand.
      {"%d and %d", "1", "1 and %d"},
      {"%3$d", "1|2", "%3$d"},
      {"%0$d", "1", "%0$d"},
      {"%x %d", "5", "%x 5"},
      {"50%", "", "50%"},
      {"%", "", "%"},
      {"%1$", "7", "%1$"},
  };
  for (const auto& [pattern, joined, expected] : cases) {
    std::vector<std::string> values;
    for (std::size_t at = 0; !joined.empty() && at <= joined.size();) {
      // The last value has no | after it, so min turns npos into the size. For 9|1234 the pieces
      // are 0 to 1 and 2 to 6, then at becomes 7 and the loop ends.
      const std::size_t end = std::min(joined.find('|', at), joined.size());
      values.push_back(joined.substr(at, end - at));
      at = end + 1;
    }
    std::string got;
    // The length of a braced list is fixed in the source, so each count needs its own call. A row
    // with three values would reach the last branch and pass none.
    if (values.size() == 1)
      got = engine::FormatText(pattern, {values[0]});
    else if (values.size() == 2)
      got = engine::FormatText(pattern, {values[0], values[1]});
    else
      got = engine::FormatText(pattern, {});
    EXPECT_EQ(got, expected) << pattern;
  }
}
