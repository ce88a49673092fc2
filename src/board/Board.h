#pragma once
#include <cstdint>
#include <vector>

#include "board/Grid.h"
#include "board/PlayArea.h"
#include "board/Undo.h"
#include "engine/core/Vector3.h"

namespace board {

struct Tile;

// The board in play. `tiles` is full while the board is at rest; a cell is empty only
// between a tile's removal and the refill that closes its column.
struct Board {
  Grid<Tile*> tiles;
  // World centre of each cell, set when the board is laid out.
  Grid<engine::Vector3> gridPos;
  std::int32_t size = 0;
  PlayArea playArea;
  std::int32_t maxNumber = 0;
  std::int32_t currentNumber = 0;
  // The undo steps, newest first; the length is the history's capacity.
  std::vector<Undo> undo;
  // The step most recently taken off the history.
  Undo tempUndo;
  // How many entries of `undo` hold a step.
  std::int32_t undoCount = 0;

  // Empties the history. The grids are made here, once: they are kept (and later only
  // overwritten) while the capacity and the board size stay the same, so saving and
  // loading a step never allocates.
  void InitUndo(std::int32_t undoMax, std::int32_t size);
};

}  // namespace board
