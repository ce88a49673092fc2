/*
 * Pins RandomStream to fixed numbers for given seeds, then checks the rules of its bounded draws.
 * A change in the seeding, in Next, or in how Below and NextFloat turn draws into values shows up
 * in the golden tests, even if the new numbers are just as random. Each draw moves the state, so
 * the order of calls on a stream matters, and each golden sequence starts from a newly seeded one.
 */
#include "engine/core/RandomStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::RandomStream;

// The values docs/random.md lists, computed by an implementation written from that page
// alone; the first state word of seed 0 is SplitMix64's published first output.
TEST(RandomStreamGolden, SeedsAndOutputsMatchTheWrittenAlgorithm) {
  struct Case {
    std::uint64_t seed;
    RandomStream::State state;
    std::uint64_t outputs[4];
  };
  const Case cases[] = {
      {0,
       {0xe220a8397b1dcdafull, 0x6e789e6aa1b965f4ull, 0x06c45d188009454full, 0xf88bb8a8724c81ecull},
       {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull, 0x6aa594f1262d2d2cull}},
      {1,
       {0x910a2dec89025cc1ull, 0xbeeb8da1658eec67ull, 0xf893a2eefb32555eull, 0x71c18690ee42c90bull},
       {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull, 0x92f89756082a4514ull, 0x642e1c7bc266a3a7ull}},
      {3,
       {0x1d0b14e4db018fedull, 0xb3466f8a7b81a989ull, 0x9cebe8a6d050dd01ull, 0x12a764fb66abc9cfull},
       {0xb0cdabdae5668cc0ull, 0xa3fd1dea5e1864eeull, 0x37e00afb3229fd51ull, 0x88b1b58b236f3beaull}},
      {0xffffffffffffffffull,
       {0xe4d971771b652c20ull, 0xe99ff867dbf682c9ull, 0x382ff84cb27281e9ull, 0x6d1db36ccba982d2ull},
       {0x8f5520d52a7ead08ull, 0xc476a018caa1802dull, 0x81de31c0d260469eull, 0xbf658d7e065f3c2full}},
  };
  for (const Case& c : cases) {
    RandomStream stream(c.seed);
    // Checked before the first Next, which moves the state. A mismatch here points to the seeding;
    // a mismatch only in the outputs points to the step.
    EXPECT_EQ(stream.state(), c.state) << "seed " << c.seed;
    for (const std::uint64_t expected : c.outputs) EXPECT_EQ(stream.Next(), expected) << "seed " << c.seed;
  }
}

TEST(RandomStreamGolden, BoundedIntegersAndFloats) {
  // Bounds from one value to 2^32 - 1.
  RandomStream integers(42);
  std::vector<std::uint32_t> drawn;
  for (const std::uint32_t bound : {1u, 2u, 3u, 6u, 25u, 100u, 1000u, 0xffffffffu, 0x80000001u, 7u})
    drawn.push_back(integers.Below(bound));
  // One stream serves all ten bounds in turn, so a draw too many or too few for one bound shifts
  // the values after it.
  EXPECT_EQ(drawn, (std::vector<std::uint32_t>{0, 0, 2, 5, 24, 76, 719, 3650758466u, 1635039033u, 4}));
  // 0x80000001 rejects about half of the draws: these six take eleven redraws.
  RandomStream rejecting(42);
  drawn.clear();
  // This bound goes into 2^32 once and leaves 0x7fffffff values over, just under half, which is
  // why so many draws are rejected.
  for (int i = 0; i < 6; ++i) drawn.push_back(rejecting.Below(0x80000001u));
  EXPECT_EQ(drawn,
            (std::vector<std::uint32_t>{1460382105u, 1635039033u, 1465556378u, 690226226u, 1884990772u, 1324485327u}));

  RandomStream floats(42);
  std::vector<float> units;
  for (int i = 0; i < 4; ++i) units.push_back(floats.NextFloat());
  // Exact comparison is intended: the decimals have enough digits to name one float each.
  EXPECT_EQ(units,
            (std::vector<float>{0.08386296033859253f, 0.37898021936416626f, 0.6800433993339539f, 0.9246929287910461f}));
}

TEST(RandomStream, EmptyRangesTakeNoDrawAndRangesStayInside) {
  RandomStream stream(9);
  const RandomStream before = stream;
  EXPECT_EQ(stream.Below(0), 0u);
  EXPECT_EQ(stream.Range(5, 5), 5);
  // A reversed range counts as empty and gives min, just as an equal pair does.
  EXPECT_EQ(stream.Range(5, -3), 5);
  EXPECT_EQ(stream, before) << "an empty range drew a number";

  // The widest range, and ranges about zero, keep to their ends and reach both.
  for (const auto& [min, max] : {std::pair{-3, 4}, std::pair{INT32_MIN, INT32_MAX}, std::pair{0, 2}}) {
    bool low = false;
    bool high = false;
    for (int i = 0; i < 4000; ++i) {
      const std::int32_t v = stream.Range(min, max);
      ASSERT_GE(v, min);
      ASSERT_LT(v, max);
      low = low || v == min;
      high = high || v == max - 1;
    }
    // Widened first, because INT32_MAX - INT32_MIN does not fit in 32 bits. Only the narrow
    // ranges, of seven and two values, are asked to reach both ends; 4000 draws could not be
    // expected to hit the ends of the widest one.
    if (static_cast<std::int64_t>(max) - min < 100) {
      EXPECT_TRUE(low && high) << min << " .. " << max;
    }
  }
  for (int i = 0; i < 4000; ++i) {
    const float f = stream.NextFloat();
    ASSERT_GE(f, 0.0f);
    // One itself is excluded, so rounding a draw up to 1.0f would fail here.
    ASSERT_LT(f, 1.0f);
  }
}

}  // namespace
