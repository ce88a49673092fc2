/*
 * Turns a record's text into a VerifiedGame, or into a sentence that says why it is refused. The
 * text is parsed, its seed is matched to an open day, its settings are held against that day's
 * board, and the replay comes last. Score, top tile and move count are read from the replayed
 * game.
 */
#include "server/RecordVerifier.h"

#include <optional>

#include "board/DailyBoard.h"
#include "board/GameRecord.h"
#include "board/RulesGame.h"

namespace server {
namespace {

// The open day whose seed the record's is, if any: a record that names its day has that
// day's seed, and one written before records named their day has the seed alone.
std::optional<board::CalendarDay> DayOfSeed(std::uint64_t seed, const board::CalendarDay& today) {
  // Today is tried first, then yesterday, then tomorrow: with today at day 100, the seeds of days
  // 100, 99 and 101 are compared in that order.
  for (const std::int64_t offset : {0, -1, 1}) {
    const auto day = board::CalendarDay::FromDaysSinceEpoch(today.DaysSinceEpoch() + offset);
    if (day && board::DailyBoard::Seed(*day) == seed) return day;
  }
  return std::nullopt;
}

}  // namespace

std::variant<VerifiedGame, std::string> RecordVerifier::Verify(std::string_view record,
                                                               const board::CalendarDay& today) {
  auto parsed = board::GameRecord::Parse(record);
  if (const auto* bad = std::get_if<std::string>(&parsed)) return "the record does not read: " + *bad;
  const board::GameRecord& game = std::get<board::GameRecord>(parsed);

  const std::optional<board::CalendarDay> day = DayOfSeed(game.seed, today);
  if (!day) {
    // Where a neighbouring day has no calendar date, today stands in, so the message can still be
    // written.
    return "the record is not the daily board of a day open for scores (" +
           board::CalendarDay::FromDaysSinceEpoch(today.DaysSinceEpoch() - 1).value_or(today).Text() + " to " +
           board::CalendarDay::FromDaysSinceEpoch(today.DaysSinceEpoch() + 1).value_or(today).Text() + ")";
  }
  if (!board::DailyBoard::IsOfDay(game, *day))
    return "the record has the day " + day->Text() + " but not the daily board's settings";

  const auto replayed = board::RulesGame::Replay(game);
  if (const auto* bad = std::get_if<std::string>(&replayed)) return "the record does not replay: " + *bad;
  const board::RulesGame& end = std::get<board::RulesGame>(replayed);
  if (end.state() != board::GameState::NONE) return "the record's game has not ended";
  // The record is written out again from the parsed game, so the store compares and keeps that
  // text.
  return VerifiedGame{game.Text(), *day, end.score(), end.topTile(), end.moves()};
}

}  // namespace server
