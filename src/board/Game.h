#pragma once
#include <cstdint>
#include <string>

#include "board/GameState.h"

namespace board {

// The player's progress and the play state. The field names, in this order, are the
// members of the saved progress record.
struct Game {
  std::string lastVersion;
  GameState state = GameState::NONE;
  std::int32_t countAppPlay = 0;
  std::int32_t score = 0;
  std::int32_t bestScore = 0;
  std::int32_t star = 0;
  bool isNewBest = false;
  bool isSound = true;
  std::int32_t bestNumber = 0;
  std::int32_t targetNumber = 13;
};

}  // namespace board
