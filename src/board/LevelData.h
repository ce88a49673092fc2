#pragma once
#include <vector>

#include "board/LineData.h"

namespace board {

// The lines a hand-made level starts with. Declared with the board configuration; the
// game does not read it yet.
struct LevelData {
  std::vector<LineData> initLines;
};

}  // namespace board
