#pragma once
#include <cstdint>
#include <string>

#include "board/CalendarDay.h"

namespace server {

// What the replay of a daily game's record came to: its day, where the rules left it, and
// the record in its one written form (the one the store keeps and knows again).
struct VerifiedGame {
  std::string record;
  board::CalendarDay day;
  std::int64_t score = 0;
  std::int64_t topTile = 0;
  std::int64_t moves = 0;
};

}  // namespace server
