#pragma once
#include <cstdint>

#include "board/BoardData.h"
#include "board/CalendarDay.h"
#include "board/GameRecord.h"

namespace board {

// The board everyone plays on a calendar day, in every build and on the leaderboard
// server. Its seed comes from the date alone (docs/daily.md writes the function out), and
// its settings are fixed here rather than read from the board configuration, so that no
// build, configuration file or player's progress can make one day's board easier than
// another player's.
struct DailyBoard {
  static constexpr std::int32_t kSize = 5;
  // No stars at the deal: the hammer is the player's own progress, not the day's.
  static constexpr std::int32_t kStars = 0;
  static constexpr std::int32_t kUndoDepth = 5;
  static constexpr std::int32_t kBreakCost = 30;

  // The first 8 bytes of SHA-256 of "numrise daily YYYY-MM-DD", read big-endian.
  static std::uint64_t Seed(const CalendarDay& day);
  // The record a daily game of that day starts with: the day (and its seed) and the
  // settings above, no action yet.
  static GameRecord Header(const CalendarDay& day);
  // Whether a record is one of that day's games: its day (or, in a record that names no
  // day, its seed) and its settings are the day's.
  static bool IsOfDay(const GameRecord& record, const CalendarDay& day);
  // Whether the game can deal the daily board on this board configuration: the rules read
  // the size, the undo depth and the price of a break from it, and they must be the day's.
  static bool Fits(const BoardData& data);
};

}  // namespace board
