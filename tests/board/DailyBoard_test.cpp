#include "board/DailyBoard.h"

#include <gtest/gtest.h>

#include <variant>

#include "board/RulesGame.h"

namespace {

using board::CalendarDay;
using board::DailyBoard;

TEST(DailyBoard, SeedIsTheFirstEightBytesOfTheDatesSha256) {
  // The values of docs/daily.md, from sha256sum of the same texts.
  EXPECT_EQ(DailyBoard::Seed({2025, 5, 20}), 0x1b2ec44c8f0df7ecull);
  EXPECT_EQ(DailyBoard::Seed({2024, 2, 29}), 0xadd8b57305760032ull);
  EXPECT_EQ(DailyBoard::Seed({2000, 1, 1}), 0xb6ee19061e95647bull);
  EXPECT_EQ(DailyBoard::Seed({9999, 12, 31}), 0xb502451640a03467ull);
}

TEST(DailyBoard, OneDayDealsOneBoardAndTheNextDayAnother) {
  const CalendarDay day{2025, 5, 20};
  const board::RulesGame first(DailyBoard::Header(day));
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
  for (const Change change : std::initializer_list<Change>{
           [](board::GameRecord& r) { r.seed ^= 1; }, [](board::GameRecord& r) { r.size = 6; },
           [](board::GameRecord& r) { r.stars = 300; }, [](board::GameRecord& r) { r.undoDepth = 50; },
           [](board::GameRecord& r) { r.breakCost = 1; }, [](board::GameRecord& r) { r.version = 2; }}) {
    board::GameRecord changed = record;
    change(changed);
    EXPECT_FALSE(DailyBoard::IsOfDay(changed, day)) << changed.Text();
  }
}

}  // namespace
