#pragma once
#include <cstdint>

#include "board/Grid.h"

namespace board {

// One step of the undo history: the tile numbers of the board, [row, col].
struct Undo {
  Grid<std::int32_t> numbers;
};

}  // namespace board
