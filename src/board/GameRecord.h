#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/CalendarDay.h"
#include "board/RecordAction.h"

namespace board {

// What a game needs to be played again anywhere: the rules version, the seed of the deal,
// the settings the rules read (board size, stars at the deal, undo depth, the price of a
// break) and every action of the player in order. Its text is safe in a URL and holds a
// 500-move game in well under 1 KiB:
//
//   1.s<seed>.n<size>.k<stars>.u<undo depth>.b<break price>.<actions>
//   1.d<YYYYMMDD>.n<size>.k<stars>.u<undo depth>.b<break price>.<actions>
//
// the second a daily game, which names its day in place of the seed: the day's seed is a
// function of the date, and a player who shares the record, or the server that ranks it,
// can see which day's board it is. Numbers in plain decimals; the actions are codes of a
// fixed width, packed from the most significant bit down and written as base64url without
// padding (README, "Game records").
struct GameRecord {
  // The rules that a record replays by. A change to the deal, a merge, the refill, the
  // star award or any of the actions is a new version: old records then say so instead of
  // replaying to something their game never was.
  static constexpr std::int32_t kRulesVersion = 1;
  // The longest text read: far beyond any game, short enough to refuse garbage quickly.
  static constexpr std::size_t kMaxTextLength = 1u << 20;

  std::int32_t version = kRulesVersion;
  std::uint64_t seed = 0;
  // A daily game's day. The text then names the day in place of the seed, and a record
  // read from such a text has the day's seed (board::DailyBoard::Seed) in `seed`.
  std::optional<CalendarDay> day;
  std::int32_t size = 5;
  std::int32_t stars = 0;
  std::int32_t undoDepth = 5;
  std::int32_t breakCost = 30;
  std::vector<RecordAction> actions;

  std::string Text() const;
  // The record the text holds, or why it holds none: malformed, another rules version, an
  // action code that names nothing (the message names the action's place).
  static std::variant<GameRecord, std::string> Parse(std::string_view text);

  // Bits of one action code on a board of this size: at least one base64 digit, so that
  // the padding of the last digit can never be read as an action.
  static int BitsPerAction(std::int32_t size);

  bool operator==(const GameRecord&) const = default;
};

}  // namespace board
