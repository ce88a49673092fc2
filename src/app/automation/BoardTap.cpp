/*
 * Turns a row and column into a tap on the board. CellCentre checks that a board, the cell and a
 * camera exist before it projects the cell's stored position to the window, and TapCell feeds that
 * point to the input as a press and a release. IsAtRest asks the SpawnController whether a tap can
 * be taken.
 */
#include "app/automation/BoardTap.h"

#include "board/Board.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "gameplay/SpawnController.h"

namespace app {

bool BoardTap::CellCentre(std::int32_t row, std::int32_t col, float& x, float& y, std::string& why) {
  const board::Board& board = framework::Components::GameBoard;
  // GameBoard can be read with no game running, so a registered SpawnController is required as
  // well as a filled grid.
  if (!framework::Controllers::Get<gameplay::SpawnController>() || board.gridPos.empty()) {
    why = "there is no board to tap";
    return false;
  }
  if (!board.gridPos.Contains(row, col)) {
    why = "cell " + std::to_string(row) + " " + std::to_string(col) + " is off the " + std::to_string(board.size) +
          " x " + std::to_string(board.size) + " board";
    return false;
  }
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    why = "there is no camera to see the board";
    return false;
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(board.gridPos(row, col));
  x = screen.x;
  // The camera's y grows upwards and the pointer's downwards: at height 800, a screen y of 300
  // becomes 500.
  y = static_cast<float>(engine::Screen::height()) - screen.y;
  return true;
}

bool BoardTap::TapCell(std::int32_t row, std::int32_t col, std::string& why) {
  float x = 0.0f;
  float y = 0.0f;
  if (!CellCentre(row, col, x, y, why)) return false;
  engine::Input::OnPointer(x, y, true, false);
  engine::Input::OnPointer(x, y, false, false);
  return true;
}

bool BoardTap::IsAtRest() {
  const gameplay::SpawnController* spawn = framework::Controllers::Get<gameplay::SpawnController>();
  return spawn && spawn->IsBoardAtRest();
}

}  // namespace app
