#pragma once
#include <cstdint>
#include <string>

namespace app {

// Taps a board cell the way a player does: a press and a release at the centre of the
// cell on screen, fed to the input like a mouse click (window pixels), so the play
// button and the hub handle it in the coming frame.
class BoardTap {
 public:
  // False, with the reason, when there is no board or no camera, or the cell is off it.
  static bool TapCell(std::int32_t row, std::int32_t col, std::string& why);
  // Where a cell's centre is on screen, in window pixels (origin top-left); false, with
  // the reason, as for TapCell.
  static bool CellCentre(std::int32_t row, std::int32_t col, float& x, float& y, std::string& why);
  // The board waits for a tap: the state is PLAY and no tile moves.
  static bool IsAtRest();
};

}  // namespace app
