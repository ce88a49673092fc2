#include "DailyGames.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "board/DailyBoard.h"
#include "board/RulesGame.h"
#include "engine/core/RandomStream.h"

namespace server_test {

board::GameRecord PlayDaily(const board::CalendarDay& day, std::uint64_t style, std::int32_t maxMoves) {
  board::GameRecord record = board::DailyBoard::Header(day);
  board::RulesGame game(record);
  engine::RandomStream choice(style);
  while (game.state() == board::GameState::PLAY && game.moves() < maxMoves) {
    // Cells with an equal neighbour: a tap on any of them merges.
    std::vector<board::RecordAction> taps;
    const auto& numbers = game.numbers();
    for (std::int32_t r = 0; r < numbers.rows(); ++r) {
      for (std::int32_t c = 0; c < numbers.cols(); ++c) {
        const bool up = r + 1 < numbers.rows() && numbers(r + 1, c) == numbers(r, c);
        const bool down = r > 0 && numbers(r - 1, c) == numbers(r, c);
        const bool right = c + 1 < numbers.cols() && numbers(r, c + 1) == numbers(r, c);
        const bool left = c > 0 && numbers(r, c - 1) == numbers(r, c);
        if (up || down || right || left) taps.push_back(board::RecordAction::Tap(r, c));
      }
    }
    if (taps.empty()) break;
    // A careful player merges the small numbers first and lasts longer; style 0 and
    // other even styles play carefully, odd ones anywhere.
    if (style % 2 == 0) {
      std::int32_t least = INT32_MAX;
      for (const auto& t : taps) least = std::min(least, numbers(t.row, t.col));
      std::erase_if(taps, [&](const board::RecordAction& t) { return numbers(t.row, t.col) != least; });
    }
    const board::RecordAction tap = taps[choice.Below(static_cast<std::uint32_t>(taps.size()))];
    if (game.Apply(tap)) break;
    record.actions.push_back(tap);
  }
  return record;
}

std::string PlayDailyText(const board::CalendarDay& day, std::uint64_t style) { return PlayDaily(day, style).Text(); }

}  // namespace server_test
