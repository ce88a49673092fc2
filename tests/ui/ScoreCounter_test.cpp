/*
 * Steps a score label's counter by hand, frame by frame, with no scene. The first score and any
 * fall appear at once, while a rise is counted up over several frames and must end exactly on the
 * score. Each test makes a fresh counter, because what it shows depends on the scores it was given
 * before.
 */
#include "ui/ScoreCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(ScoreCounterTest, FirstScoreAndAnyFallShowAtOnce) {
  ui::ScoreCounter counter;
  EXPECT_EQ(counter.Step(1200, kFrame), 1200) << "a restored game counted up from nothing";
  EXPECT_EQ(counter.Step(0, kFrame), 0) << "a new game counted down";
  EXPECT_FALSE(counter.isCounting());
}

// An undo right after two quick merges takes the score back to a number that may still
// lie above what the count shows: the label lands there at once.
TEST(ScoreCounterTest, AnUndoDuringACountShowsTheRestoredScoreAtOnce) {
  ui::ScoreCounter counter;
  counter.Step(0, kFrame);
  for (int i = 0; i < 3; ++i) counter.Step(100, kFrame);
  // The case needs the label below 40: the score falls from 100 to 40, yet 40 is still a rise from
  // what shows. A counter comparing only with the shown number would count up here.
  ASSERT_LT(counter.shown(), 40) << "the count is not early enough for this case";
  EXPECT_EQ(counter.Step(40, kFrame), 40) << "the restored score counted up";
  EXPECT_FALSE(counter.isCounting());
}

TEST(ScoreCounterTest, ARiseCountsUpWithoutGoingBackOrPastTheScore) {
  struct Case {
    int from, to;
  };
  // From -5 to 2147483647 the difference itself no longer fits in 32 bits.
  for (const Case c : {Case{0, 2}, Case{0, 1}, Case{10, 1000}, Case{5, 6}, Case{0, 2147483647}, Case{-5, 2147483647}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    ui::ScoreCounter counter;
    counter.Step(c.from, kFrame);
    int last = c.from;
    int frames = 0;
    while (counter.Step(c.to, kFrame) != c.to) {
      ASSERT_GE(counter.shown(), last);
      ASSERT_LT(counter.shown(), c.to);
      last = counter.shown();
      ASSERT_LT(++frames, 60) << "still counting after a second";
    }
    // A rise of 1 has no number in between, so it may show at once; larger ones must take at least
    // five frames. The subtraction is widened to 64 bits to avoid overflow.
    EXPECT_GE(frames, std::int64_t{c.to} - c.from > 1 ? 5 : 0) << "the rise did not count";
  }
}

TEST(ScoreCounterTest, AMergeWhileCountingCarriesOnFromWhatShows) {
  ui::ScoreCounter counter;
  counter.Step(0, kFrame);
  for (int i = 0; i < 10; ++i) counter.Step(100, kFrame);
  const int shown = counter.shown();
  ASSERT_GT(shown, 0);
  ASSERT_LT(shown, 100);
  EXPECT_GE(counter.Step(300, kFrame), shown);
  for (int i = 0; i < 30; ++i) counter.Step(300, kFrame);
  EXPECT_EQ(counter.shown(), 300);
}

TEST(ScoreCounterTest, ALongFrameEndsTheCountButNeverOvershoots) {
  ui::ScoreCounter counter;
  counter.Step(0, kFrame);
  EXPECT_EQ(counter.Step(50, 5.0f), 50);
  EXPECT_EQ(counter.Step(60, -1.0f), 50) << "time going back moved the count";
}

}  // namespace
