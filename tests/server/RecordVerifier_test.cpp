/*
 * Plays daily games with PlayDaily, sends their text through RecordVerifier::Verify and compares
 * the outcome with a direct RulesGame::Replay of the same record. Verify returns a variant: a
 * VerifiedGame when the record is accepted, or a string with the reason when it is not. Most
 * records that must fail start as a finished game whose day, seed, settings or actions are then
 * altered. The current day is passed in as kToday, so no result depends on the clock.
 */
#include "server/RecordVerifier.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "DailyGames.h"
#include "board/DailyBoard.h"
#include "board/RulesGame.h"

namespace {

using board::CalendarDay;
using server::RecordVerifier;
using server::VerifiedGame;
using server_test::PlayDaily;

// The record prefixes spelled out below, the day name 20250520 and the seed, belong to this date
// and have to change with it.
const CalendarDay kToday{2025, 5, 20};

// Counting in days since the epoch takes care of month and year ends. A negative count goes back:
// -365 from kToday gives 2024-05-20.
CalendarDay DayAfter(const CalendarDay& day, int days) {
  return CalendarDay::FromDaysSinceEpoch(day.DaysSinceEpoch() + days).value();
}

// An accepted record gives an empty string, in which no expected phrase is found, so a wrong
// acceptance fails the caller's check.
std::string Refusal(const std::string& record) {
  const auto verified = RecordVerifier::Verify(record, kToday);
  if (const auto* why = std::get_if<std::string>(&verified)) return *why;
  return "";
}

TEST(RecordVerifier, AFinishedDailyGameComesToWhatItsReplayComesTo) {
  for (std::uint64_t style = 0; style < 20; ++style) {
    const board::GameRecord record = PlayDaily(kToday, style);
    const auto verified = RecordVerifier::Verify(record.Text(), kToday);
    // The message is evaluated only when the assertion fails, which is when the variant holds the
    // string; on a VerifiedGame this std::get would throw.
    ASSERT_TRUE(std::holds_alternative<VerifiedGame>(verified)) << std::get<std::string>(verified);
    const VerifiedGame& game = std::get<VerifiedGame>(verified);
    const auto replayed = std::get<board::RulesGame>(board::RulesGame::Replay(record));
    EXPECT_EQ(game.day, kToday);
    EXPECT_EQ(game.score, replayed.score());
    EXPECT_EQ(game.topTile, replayed.topTile());
    EXPECT_EQ(game.moves, replayed.moves());
    EXPECT_GT(game.moves, 0);
    EXPECT_EQ(game.record, record.Text());
  }
}

// A daily record names its day; one from before records did has the day's seed instead.
// Both are taken as the day's game, and kept as they were sent.
TEST(RecordVerifier, ADailyRecordNamesItsDayOrCarriesItsSeed) {
  const board::GameRecord named = PlayDaily(kToday, 1);
  // The day field starts at index 2 and is nine characters long, a d and eight digits. The replace
  // calls below rely on that position.
  ASSERT_EQ(named.Text().substr(0, 12), "1.d20250520.");
  board::GameRecord seeded = named;
  seeded.day.reset();
  // With the day reset, the text carries an s and the seed in its place: 3 characters and 19
  // digits make the 22 compared.
  ASSERT_EQ(seeded.Text().substr(0, 22), "1.s1958718721049360364");
  const auto fromNamed = RecordVerifier::Verify(named.Text(), kToday);
  const auto fromSeeded = RecordVerifier::Verify(seeded.Text(), kToday);
  ASSERT_TRUE(std::holds_alternative<VerifiedGame>(fromNamed)) << std::get<std::string>(fromNamed);
  ASSERT_TRUE(std::holds_alternative<VerifiedGame>(fromSeeded)) << std::get<std::string>(fromSeeded);
  EXPECT_EQ(std::get<VerifiedGame>(fromNamed).day, kToday);
  EXPECT_EQ(std::get<VerifiedGame>(fromSeeded).day, kToday);
  EXPECT_EQ(std::get<VerifiedGame>(fromNamed).score, std::get<VerifiedGame>(fromSeeded).score);
  EXPECT_EQ(std::get<VerifiedGame>(fromNamed).record, named.Text());
  EXPECT_EQ(std::get<VerifiedGame>(fromSeeded).record, seeded.Text());

  // Another day's name on today's moves, and a day that does not exist.
  std::string renamed = named.Text();
  // The 18th is two days before kToday, so this record already fails on its day.
  renamed.replace(2, 9, "d20250518");
  EXPECT_NE(Refusal(renamed).find("not the daily board of a day open for scores"), std::string::npos)
      << Refusal(renamed);
  std::string noSuchDay = named.Text();
  noSuchDay.replace(2, 9, "d20250532");
  EXPECT_NE(Refusal(noSuchDay).find("does not read: the record's day \"20250532\""), std::string::npos)
      << Refusal(noSuchDay);
}

TEST(RecordVerifier, TheDaysOnEitherSideAreOpenForEveryTimeZone) {
  for (const int offset : {-1, 1}) {
    const auto verified = RecordVerifier::Verify(PlayDaily(DayAfter(kToday, offset), 3).Text(), kToday);
    ASSERT_TRUE(std::holds_alternative<VerifiedGame>(verified)) << offset;
    EXPECT_EQ(std::get<VerifiedGame>(verified).day, DayAfter(kToday, offset));
  }
}

TEST(RecordVerifier, RefusesWhatIsNotAFinishedGameOfAnOpenDay) {
  const board::GameRecord game = PlayDaily(kToday, 4);
  board::GameRecord unfinished = game;
  // Cutting the list in half leaves actions that were valid in the full game, so the record fails
  // for having no end and not for a bad action.
  unfinished.actions.resize(game.actions.size() / 2);
  board::GameRecord moreStars = game;
  moreStars.stars = 300;
  board::GameRecord biggerBoard = PlayDaily(kToday, 4);
  biggerBoard.size = 6;
  board::GameRecord classic = game;
  // The day has to go as well as the seed being set, since a record with a day starts with the
  // day's name.
  classic.day.reset();
  classic.seed = 12345;
  board::GameRecord tapOffBoard = game;
  tapOffBoard.actions.front() = board::RecordAction::Tap(0, 4);
  // The row is written into the action after Tap has built it, so the record carries the 7
  // whatever Tap does with its arguments.
  tapOffBoard.actions.front().row = 7;

  struct Case {
    std::string name;
    std::string record;
    std::string says;
  };
  // The text in says is looked for as a part of the reason, so the wording around it may change
  // freely. A day two away from kToday is the nearest that must be refused, as one day either way
  // is open.
  const Case cases[] = {
      {"two days ago", PlayDaily(DayAfter(kToday, -2), 4).Text(), "not the daily board of a day open for scores"},
      {"a future day", PlayDaily(DayAfter(kToday, 2), 4).Text(), "not the daily board of a day open for scores"},
      {"a year ago", PlayDaily(DayAfter(kToday, -365), 4).Text(), "not the daily board of a day open for scores"},
      {"a classic seed", classic.Text(), "not the daily board"},
      {"stars at the deal", moreStars.Text(), "not the daily board's settings"},
      {"a bigger board", biggerBoard.Text(), "not the daily board's settings"},
      {"half a game", unfinished.Text(), "has not ended"},
      {"the deal alone", board::DailyBoard::Header(kToday).Text(), "has not ended"},
      {"a tap off the board", tapOffBoard.Text(), "does not"},
      {"another rules version", "2" + game.Text().substr(1), "does not read"},
      {"garbage", "<script>alert(1)</script>", "does not read"},
      {"SQL", "1.s1'; DROP TABLE games;--", "does not read"},
      {"nothing", "", "does not read"},
  };
  for (const Case& c : cases) {
    const std::string why = Refusal(c.record);
    EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
  }
}

TEST(RecordVerifier, ATapChangedAnywhereIsJudgedByWhatTheChangedRecordPlaysTo) {
  const board::GameRecord game = PlayDaily(kToday, 6);
  const VerifiedGame honest = std::get<VerifiedGame>(RecordVerifier::Verify(game.Text(), kToday));
  int refused = 0;
  int otherScores = 0;
  for (std::size_t i = 0; i < game.actions.size(); ++i) {
    board::GameRecord changed = game;
    board::RecordAction& tap = changed.actions[i];
    // The column moves one to the right and wraps from the last to 0, so the changed tap stays
    // within the board's columns.
    tap.col = (tap.col + 1) % board::DailyBoard::kSize;
    const auto verified = RecordVerifier::Verify(changed.Text(), kToday);
    const auto replayed = board::RulesGame::Replay(changed);
    const auto* end = std::get_if<board::RulesGame>(&replayed);
    // Replay is the yardstick here: if it fails, or leaves the game in a state other than NONE,
    // Verify must refuse the same record.
    if (!end || end->state() != board::GameState::NONE) {
      EXPECT_TRUE(std::holds_alternative<std::string>(verified)) << "action " << i;
      ++refused;
      continue;
    }
    // Another tap in the same upright group makes the same game; any other is another
    // game, whose own end is what counts.
    ASSERT_TRUE(std::holds_alternative<VerifiedGame>(verified)) << "action " << i;
    EXPECT_EQ(std::get<VerifiedGame>(verified).score, end->score()) << "action " << i;
    if (end->score() != honest.score) ++otherScores;
  }
  EXPECT_GT(refused, 0);
  // More than half of the changes must be refused or score differently, so with 41 actions at
  // least 21. The rest may end on the honest score.
  EXPECT_GT(otherScores + refused, static_cast<int>(game.actions.size()) / 2);
}

}  // namespace
