#pragma once
#include <cstdint>
#include <string>

#include "board/CalendarDay.h"
#include "board/GameRecord.h"

namespace server_test {

// Records of daily games as a player makes them: the day's board, taps on groups that
// merge (chosen by `style`, a seed of its own) until the game is over or `maxMoves`
// merges are made.
board::GameRecord PlayDaily(const board::CalendarDay& day, std::uint64_t style, std::int32_t maxMoves = 100000);
std::string PlayDailyText(const board::CalendarDay& day, std::uint64_t style);

}  // namespace server_test
