/*
 * Checks that a calendar day alone decides the daily board: the date gives a seed, the seed and
 * fixed settings give a record header, and a RulesGame built from that header deals the numbers.
 * The way back is checked too: whether a record, built in code or parsed from text, counts as a
 * game of a given day, and whether a board configuration has the settings to deal one.
 */
#include "board/DailyBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "board/RulesGame.h"

namespace {

using board::CalendarDay;
using board::DailyBoard;

TEST(DailyBoard, SeedIsTheFirstEightBytesOfTheDatesSha256) {
  // The values of docs/daily.md, from sha256sum of the same texts.
  EXPECT_EQ(DailyBoard::Seed({2025, 5, 20}), 0x1b2ec44c8f0df7ecull);
  // Literal values catch a change in the derivation, after which records that carry only a seed
  // would no longer match their day.
  EXPECT_EQ(DailyBoard::Seed({2024, 2, 29}), 0xadd8b57305760032ull);
  EXPECT_EQ(DailyBoard::Seed({2000, 1, 1}), 0xb6ee19061e95647bull);
  EXPECT_EQ(DailyBoard::Seed({9999, 12, 31}), 0xb502451640a03467ull);
}

TEST(DailyBoard, OneDayDealsOneBoardAndTheNextDayAnother) {
  const CalendarDay day{2025, 5, 20};
  const board::RulesGame first(DailyBoard::Header(day));
  // Built separately from an equal header, so equal numbers show that the deal does not vary from
  // one game to the next.
  const board::RulesGame again(DailyBoard::Header(day));
  const board::RulesGame next(DailyBoard::Header({2025, 5, 21}));
  EXPECT_EQ(first.numbers(), again.numbers());
  EXPECT_NE(first.numbers(), next.numbers());
  EXPECT_EQ(first.numbers().rows(), DailyBoard::kSize);
  EXPECT_EQ(first.stars(), DailyBoard::kStars);
}

TEST(DailyBoard, ARecordIsOfItsDayOnlyWithTheDaysSeedAndEverySetting) {
  const CalendarDay day{2025, 5, 20};
  board::GameRecord record = DailyBoard::Header(day);
  record.actions.push_back(board::RecordAction::Tap(0, 0));
  EXPECT_TRUE(DailyBoard::IsOfDay(record, day));
  EXPECT_FALSE(DailyBoard::IsOfDay(record, {2025, 5, 21}));

  // Each setting that could make the day easier for one player than for another.
  using Change = void (*)(board::GameRecord&);
  // Each change is made to a fresh copy, so a single differing field must be enough for a refusal.
  // Flipping the lowest bit is the smallest difference a seed can have.
  for (const Change change : std::initializer_list<Change>{
           [](board::GameRecord& r) { r.seed ^= 1; }, [](board::GameRecord& r) { r.size = 6; },
           [](board::GameRecord& r) { r.stars = 300; }, [](board::GameRecord& r) { r.undoDepth = 50; },
           [](board::GameRecord& r) { r.breakCost = 1; }, [](board::GameRecord& r) { r.version = 2; }}) {
    board::GameRecord changed = record;
    change(changed);
    EXPECT_FALSE(DailyBoard::IsOfDay(changed, day)) << changed.Text();
  }
}

// A daily record names its day; one written before that has the day's seed alone. Both
// are the day's game, and a text of either form deals the day's board.
TEST(DailyBoard, ARecordNamesItsDayOrCarriesItsSeedAndBothAreThatDaysGame) {
  const CalendarDay day{2025, 5, 20};
  const CalendarDay next{2025, 5, 21};
  EXPECT_EQ(DailyBoard::Header(day).Text(), "1.d20250520.n5.k0.u5.b30.");
  struct Case {
    const char* text;
    bool ofDay;
    bool ofNext;
  };
  // The second text carries 1958718721049360364, which is 0x1b2ec44c8f0df7ec in decimal, the seed
  // of 2025-05-20. The last text has a seed that belongs to neither day.
  for (const Case& c :
       {Case{"1.d20250520.n5.k0.u5.b30.A", true, false}, Case{"1.s1958718721049360364.n5.k0.u5.b30.A", true, false},
        Case{"1.d20250521.n5.k0.u5.b30.A", false, true}, Case{"1.s3.n5.k0.u5.b30.A", false, false}}) {
    const auto parsed = board::GameRecord::Parse(c.text);
    // The std::get in the message runs only when the assertion fails, and then the variant holds
    // the error text.
    ASSERT_TRUE(std::holds_alternative<board::GameRecord>(parsed)) << c.text << ": " << std::get<std::string>(parsed);
    const board::GameRecord& record = std::get<board::GameRecord>(parsed);
    EXPECT_EQ(DailyBoard::IsOfDay(record, day), c.ofDay) << c.text;
    EXPECT_EQ(DailyBoard::IsOfDay(record, next), c.ofNext) << c.text;
    EXPECT_EQ(record.Text(), c.text) << "written back as it was read";
    if (c.ofDay || c.ofNext) {
      const board::RulesGame dealt(record);
      EXPECT_EQ(dealt.numbers(), board::RulesGame(DailyBoard::Header(c.ofDay ? day : next)).numbers()) << c.text;
    }
  }
  // A record that names one day but holds another's seed is no game of either.
  board::GameRecord mixed = DailyBoard::Header(day);
  // The header still names the first day, so name and seed now disagree, and matching just one of
  // them must not be enough.
  mixed.seed = DailyBoard::Seed(next);
  EXPECT_FALSE(DailyBoard::IsOfDay(mixed, day));
  EXPECT_FALSE(DailyBoard::IsOfDay(mixed, next));
}

TEST(DailyBoard, OnlyABoardConfigurationWithTheDaysSettingsCanDealIt) {
  board::BoardData data;
  data.size = DailyBoard::kSize;
  data.undoMax = DailyBoard::kUndoDepth;
  data.starSkillBreakRequire = DailyBoard::kBreakCost;
  EXPECT_TRUE(DailyBoard::Fits(data));
  // Each of the three settings, changed alone, must rule the configuration out.
  for (const auto change : std::initializer_list<void (*)(board::BoardData&)>{
           [](board::BoardData& d) { d.size = 6; }, [](board::BoardData& d) { d.undoMax = 4; },
           [](board::BoardData& d) { d.starSkillBreakRequire = 10; }}) {
    board::BoardData other = data;
    change(other);
    EXPECT_FALSE(DailyBoard::Fits(other));
  }
}

}  // namespace
