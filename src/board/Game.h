#pragma once
#include <cstdint>
#include <string>

#include "board/GameState.h"

namespace board {

// The goals a game can set: it starts at a small one and raises it by one per goal
// reached, up to one past the highest tile (board::kMaxTileNumber), where it stays.
inline constexpr std::int32_t kMinTargetNumber = 2;
inline constexpr std::int32_t kMaxTargetNumber = 1000;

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
