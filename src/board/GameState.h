#pragma once
#include <cstdint>

namespace board {

// What the board is doing; it decides which taps count. The values are stored in the
// saved progress record, so they never change.
enum class GameState : std::int32_t {
  NONE = 0,       // no board takes input
  PLAY = 1,       // waiting for a tap
  PAUSE = 2,      // kept for the saved value; the game never enters it
  MOVE_DOWN = 3,  // a merge and its refill are running
  BREAK_ONE = 4,  // the next tap breaks the tile under it
};

}  // namespace board
