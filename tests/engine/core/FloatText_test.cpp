/*
 * Holds engine::FloatText and engine::ParseFloat to the behaviour of std::to_chars and
 * std::from_chars, wrapped here as StandardText and StandardParse. The finite values from
 * HardFloats are written by both sides and each text is then parsed back; zeros, infinities, NaNs
 * and a table of valid and malformed texts have tests of their own. Parsed numbers are compared by
 * their bits, because == takes 0 and -0 as equal and a NaN as unequal to itself.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The standard library's text for a float, which the desktop's libstdc++ has: the
// browser's build writes with the same code as the desktop's, so matching it here holds
// both to it.
std::string StandardText(float value) {
  // to_chars without a format writes the shortest text that reads back, which for a float is far
  // below 64 characters. It adds no terminating zero, so the length comes from result.ptr.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<float> StandardParse(const std::string& text) {
  float value = 0.0f;
  const char* const end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use and still reports success: "1 " gives 1
  // with ptr one short of the end. Requiring ptr to reach the end turns such a partial read into a
  // failure; a value out of range, such as 1e39, fails through ec.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

// The floats where the shortest text is hardest to get right: the powers of two (the
// gap below each is half the gap above, so the nearest digits of a length may not read
// back while others of that length do) and their neighbours, the ends of the range, the
// subnormals, whole numbers past the digits a float holds, and a spread of bit patterns.
std::vector<float> HardFloats() {
  const float named[] = {0.1f,
                         0.3f,
                         1.0f / 3.0f,
                         100.0f,
                         1e7f,
                         1e10f,
                         123456792.0f,
                         16777216.0f,
                         16777217.0f,
                         0.5f,
                         0.001f,
                         1e-5f,
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::epsilon()};
  std::vector<float> floats(std::begin(named), std::end(named));
  // From 2^-149, the smallest subnormal, to 2^127, the largest power of two a float holds. The
  // neighbour below 2^-149 is zero, so zero is in the list too, and the neighbour above 2^127 is
  // still finite.
  for (int e = -149; e <= 127; ++e) {
    const float power = std::ldexp(1.0f, e);
    floats.push_back(power);
    floats.push_back(std::nextafter(power, 0.0f));
    floats.push_back(std::nextafter(power, std::numeric_limits<float>::infinity()));
  }
  // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
  std::mt19937 bits(20261226);
  for (int i = 0; i < 30000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    // Patterns with all exponent bits set are infinities or NaNs, about one in 256, and are left
    // out here.
    if (std::isfinite(value)) floats.push_back(value);
  }
  // The size is taken before the loop because push_back makes the vector grow; testing against
  // floats.size() would never end.
  const std::size_t positive = floats.size();
  for (std::size_t i = 0; i < positive; ++i) floats.push_back(-floats[i]);
  return floats;
}

TEST(FloatText, WritesTheStandardShortestTextThatReadsBack) {
  int mismatches = 0;
  for (const float value : HardFloats()) {
    const std::string text = engine::FloatText(value);
    const std::string expected = StandardText(value);
    // The count rises only when the texts differ, and only the first ten differences are printed.
    // The rest still count towards the total checked at the end.
    if (text != expected && ++mismatches <= 10)
      ADD_FAILURE() << std::hexfloat << value << ": " << text << ", the standard writes " << expected;
    const std::optional<float> back = engine::ParseFloat(text);
    // Comparing bits also catches a lost sign: -0 read back as 0 would pass an == check.
    if (!back || std::bit_cast<std::uint32_t>(*back) != std::bit_cast<std::uint32_t>(value))
      ADD_FAILURE() << text << " does not read back to " << std::hexfloat << value;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(FloatText, WritesZerosInfinitiesAndNansAsTheStandardDoes) {
  const float values[] = {0.0f,
                          -0.0f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::quiet_NaN()};
  // Comparing texts lets NaN be checked like the other values, and shows whether the sign of -0
  // and of a negative NaN is written.
  for (const float value : values) EXPECT_EQ(engine::FloatText(value), StandardText(value)) << value;
}

// Each text read both ways: the same float, or nothing from both.
TEST(FloatText, ReadsTheTextsTheStandardReadsAndNoOthers) {
  // Besides malformed texts, the table probes the edges of the range: 7e-46 is just under half the
  // smallest subnormal, 3.4028236e38 is slightly above the largest float but nearest to it, and
  // the last entry is exactly halfway between the largest float and 2^128.
  const char* const texts[] = {"0",
                               "-0",
                               "1",
                               "1.5",
                               ".5",
                               "5.",
                               "-.5",
                               "007",
                               "1e10",
                               "1E10",
                               "1e+10",
                               "1e-10",
                               "2.5e3",
                               "1e",
                               "1e+",
                               "1e-",
                               "1ex",
                               "+1",
                               " 1",
                               "1 ",
                               "",
                               "-",
                               ".",
                               "-.",
                               "e5",
                               "inf",
                               "-inf",
                               "INF",
                               "Infinity",
                               "infinit",
                               "infinityx",
                               "nan",
                               "-nan",
                               "NaN",
                               "nan(123)",
                               "nan(a_b)",
                               "nan(",
                               "nan(1",
                               "nan()",
                               "nan(-)",
                               "0x10",
                               "1e39",
                               "-1e39",
                               "3.5e38",
                               "1e-50",
                               "1e-40",
                               "1.4e-45",
                               "7e-46",
                               "0e-999",
                               "0e999",
                               "1,5",
                               "١",
                               "1..2",
                               "1e5.5",
                               "1.17549435e-38",
                               "3.40282347e38",
                               "3.4028236e38",
                               "340282356779733661637539395458142568448"};
  for (const std::string text : texts) {
    const std::optional<float> ours = engine::ParseFloat(text);
    const std::optional<float> standard = StandardParse(text);
    // An ASSERT, because the lines below dereference both results: once this holds and ours has a
    // value, standard has one too.
    ASSERT_EQ(ours.has_value(), standard.has_value()) << '"' << text << '"';
    if (!ours) continue;
    if (std::isnan(*standard)) {
      EXPECT_TRUE(std::isnan(*ours)) << text;
      // For NaN only the sign has to agree; the payload bits, which a text like nan(123) might
      // affect, are not compared.
      EXPECT_EQ(std::signbit(*ours), std::signbit(*standard)) << text;
    } else {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*ours), std::bit_cast<std::uint32_t>(*standard)) << text;
    }
  }
}

}  // namespace
