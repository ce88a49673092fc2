#include "board/Board.h"

namespace board {

void Board::InitUndo(std::int32_t undoMax, std::int32_t boardSize) {
  undoCount = 0;
  const std::size_t capacity = undoMax > 0 ? static_cast<std::size_t>(undoMax) : 0;
  // Kept grids of another size would be read out of their bounds, so a size change
  // remakes them as a capacity change does.
  const bool sameSize = tempUndo.numbers.rows() == boardSize && tempUndo.numbers.cols() == boardSize;
  if (!undo.empty() && undo.size() == capacity && sameSize) return;
  tempUndo.numbers = Grid<std::int32_t>(boardSize, boardSize);
  undo.clear();
  undo.reserve(capacity);
  for (std::size_t i = 0; i < capacity; ++i) undo.push_back(Undo{Grid<std::int32_t>(boardSize, boardSize)});
}

}  // namespace board
