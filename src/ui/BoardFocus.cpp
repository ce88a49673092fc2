/*
 * Turns arrow and tap keys into moves of a focused cell and clicks on the board's button. Each
 * frame Update first lets pointer presses hide the ring, then offers each key to Step or Tap, and
 * last places the ring. Both pull the cell inside the board before they test whether a tap would
 * land there, because that test needs a real cell to find a screen point. The cell outlives the
 * hiding of the ring, so the next key shows it where it was.
 */
#include "ui/BoardFocus.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "ui/AccessTexts.h"
#include "ui/ObjectSwitch.h"

namespace ui {
namespace {

using framework::Components;

struct ArrowKey {
  const char* key;
  std::int32_t rows;
  std::int32_t cols;
};
// Up adds a row because row 0 is the bottom one.
constexpr ArrowKey kArrows[] = {{"Left", 0, -1}, {"Right", 0, 1}, {"Up", 1, 0}, {"Down", -1, 0}};

bool IsTapKey(const std::string& key) { return key == "Space" || key == "Return" || key == "Keypad Enter"; }

}  // namespace

const std::vector<std::string_view>& BoardFocus::KeyNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const ArrowKey& arrow : kArrows) all.emplace_back(arrow.key);
    all.emplace_back("Space");
    return all;
  }();
  return names;
}

void BoardFocus::LocateController() { framework::Controllers::Add<BoardFocus>(this); }

void BoardFocus::Update() {
  for (const engine::Input::PointerEvent& e : engine::Input::pointerEvents())
    if (e.kind == engine::Input::PointerEvent::Kind::kPress) m_Shown = false;
  // A copy: a used key leaves the frame's list.
  const std::vector<std::string> keys = engine::Input::keysDown();
  // Pointer presses were handled above, so a key in the same frame as a press brings the ring
  // back.
  for (const std::string& key : keys) {
    bool used = false;
    for (const ArrowKey& arrow : kArrows)
      if (key == arrow.key) used = Step(arrow.rows, arrow.cols);
    if (IsTapKey(key)) used = Tap();
    // A key that did nothing stays in the list, so Return can still serve another reader when a
    // panel covers the board.
    if (used) engine::Input::ConsumeKey(key);
  }
  PlaceRing();
}

bool BoardFocus::Step(std::int32_t rows, std::int32_t cols) {
  KeepOnBoard();
  if (!BoardTakesTaps()) return false;
  if (m_Shown) {
    const std::int32_t last = Components::GameBoard.size - 1;
    // At an edge the cell stays put: on a board of size 4, Right from column 3 gives 4, held to 3.
    // The key still counts as used and the number is announced again.
    m_Row = std::clamp(m_Row + rows, 0, last);
    m_Col = std::clamp(m_Col + cols, 0, last);
  }
  m_Shown = true;
  Announce();
  PlaceRing();
  return true;
}

bool BoardFocus::Tap() {
  KeepOnBoard();
  if (!BoardTakesTaps()) return false;
  if (!m_Shown) {
    // A tap on a cell the player cannot see yet would be a surprise.
    m_Shown = true;
    Announce();
    PlaceRing();
    return true;
  }
  float x = 0.0f;
  float y = 0.0f;
  // The result can be ignored, since BoardTakesTaps has just succeeded with the same cell.
  ScreenCentre(x, y);
  const engine::Input::PointerEvent tap{engine::Input::PointerEvent::Kind::kRelease, {x, y}, {x, y}, false};
  // The pointer must be set before the click, or the click would be handled with the pointer
  // somewhere else.
  engine::Input::SetPointerForDispatch(tap);
  m_PlayClick->Click();
  return true;
}

void BoardFocus::KeepOnBoard() {
  const std::int32_t size = Components::GameBoard.size;
  // Without a board the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (size < 1) return;
  // The middle of the board to begin with, and inside it whatever its size.
  if (m_Row < 0 || m_Col < 0) m_Row = m_Col = size / 2;
  // If a board of size 5 gives way to one of size 4, a focus on row 4 moves to row 3.
  m_Row = std::clamp(m_Row, 0, size - 1);
  m_Col = std::clamp(m_Col, 0, size - 1);
}

bool BoardFocus::ScreenCentre(float& x, float& y) const {
  const board::Board& board = Components::GameBoard;
  const engine::Camera* camera = engine::Camera::main();
  if (!camera || !board.gridPos.Contains(m_Row, m_Col)) return false;
  const engine::Vector3 screen = camera->WorldToScreenPoint(board.gridPos(m_Row, m_Col));
  x = screen.x;
  y = screen.y;
  return true;
}

bool BoardFocus::BoardTakesTaps() const {
  float x = 0.0f;
  float y = 0.0f;
  if (!m_PlayClick || !ScreenCentre(x, y)) return false;
  if (!engine::PointerDispatcher::IsInteractable(*m_PlayClick)) return false;
  // Comparing the button found, rather than just any hit, is what refuses a tap when something
  // else lies on top.
  return engine::PointerDispatcher::ButtonFor(engine::PointerDispatcher::Raycast({x, y})) == m_PlayClick;
}

void BoardFocus::Announce() const {
  const board::Board& board = Components::GameBoard;
  // A cell without a tile is passed over in silence.
  const board::Tile* tile = board.tiles.Contains(m_Row, m_Col) ? board.tiles(m_Row, m_Col) : nullptr;
  if (tile) {
    engine::Announcer::Announce(AccessTexts::Cell(tile->number, m_Row + 1, m_Col + 1));
  }
}

void BoardFocus::PlaceRing() {
  const board::Board& board = Components::GameBoard;
  const bool onBoard = m_Shown && board.gridPos.Contains(m_Row, m_Col);
  ObjectSwitch::Set(m_Ring, onBoard);
  if (!onBoard || !m_Ring) return;
  engine::Transform* ring = m_Ring->transform();
  ring->SetPosition(board.gridPos(m_Row, m_Col));
  ring->SetLocalScale({board.playArea.gridSize.x, board.playArea.gridSize.y, 1.0f});
}

}  // namespace ui
