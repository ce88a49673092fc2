#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/IController.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ui {

// Play without a mouse: the arrow keys move a focus ring over the board's cells, and
// Space (or Enter, when no panel takes it) taps the cell under it. The ring shows once
// such a key is used and hides at the next press of a pointer. A key tap is a tap: it
// presses the board's own tap target with the pointer put on the cell's centre, so it goes
// the way a pointer's tap goes (and does nothing where a panel covers the board, as a
// pointer's would). A screen reader is told the number under the ring as it moves.
//
// Key names: "Left", "Right", "Up", "Down", "Space", "Return" (the backends' and the
// script's); a game controller's buttons come as the same keys.
class BoardFocus : public engine::Behaviour, public framework::IController {
 public:
  // Set by the scene builder: the board's tap target and the ring, a sprite in the world
  // one unit square, scaled to a cell.
  engine::Button* m_PlayClick = nullptr;
  engine::GameObject* m_Ring = nullptr;

  // The keys it takes beyond the shortcuts' (the arrows and Space).
  static const std::vector<std::string_view>& KeyNames();

  void LocateController() override;
  void Update() override;

  // The focused cell (row 0 at the bottom) and whether the ring shows.
  bool isShown() const { return m_Shown; }
  std::int32_t row() const { return m_Row; }
  std::int32_t col() const { return m_Col; }

  // Shows the ring where it was, or moves it a cell when it shows already; the edges hold
  // it. False when the board takes no tap now (a panel covers it, or there is none).
  bool Step(std::int32_t rows, std::int32_t cols);
  // Taps the focused cell, or shows the ring first when it is hidden. False when the
  // board takes no tap now.
  bool Tap();

 private:
  // Whether a tap at the focused cell's centre would reach the board's tap target.
  bool BoardTakesTaps() const;
  bool ScreenCentre(float& x, float& y) const;
  void KeepOnBoard();
  void Announce() const;
  void PlaceRing();

  std::int32_t m_Row = -1;
  std::int32_t m_Col = -1;
  bool m_Shown = false;
};

}  // namespace ui
