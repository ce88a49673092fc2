#pragma once
#include <cstdint>

#include "board/Grid.h"

namespace board {

// One step of the undo history: the tile numbers of the board, [row, col], and the
// points and records as they stood before the merge, so that taking the merge back
// takes its points with it (merge, undo, merge scores the merge once).
struct Undo {
  Grid<std::int32_t> numbers;
  std::int32_t score = 0;
  std::int32_t bestScore = 0;
  // The best number goes back with the new-best flag: a merge made again after the undo
  // finds the same new best, and the game still ends on its "NEW BEST".
  std::int32_t bestNumber = 0;
  bool isNewBest = false;
};

}  // namespace board
