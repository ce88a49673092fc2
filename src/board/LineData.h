#pragma once
#include <cstdint>

namespace board {

// Two cell indices of a drawn line. Declared with the board configuration; the game does
// not read it yet.
struct LineData {
  std::int32_t p1 = 0;
  std::int32_t p2 = 0;
};

}  // namespace board
