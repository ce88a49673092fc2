#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// SDL puts the mouse in the window's own units; the game draws and lays out in the pixels
// of what is drawn (Screen). On a high-DPI screen the drawing is larger than the window (a
// window of 400x800 drawn at 800x1600), and a tap must land on the cell drawn under it.
// Touches come as fractions of the window, which are the same fractions of the drawing.
class WindowScale {
 public:
  // A size not yet known (zero, as while the window is minimised) counts as the other one.
  WindowScale(int windowWidth, int windowHeight, int drawnWidth, int drawnHeight);

  Vector2 FromWindow(float x, float y) const;
  Vector2 FromFraction(float x, float y) const;
  // Drawn pixels to a window unit across, for the tap's slop.
  float pixelRatio() const { return m_Drawn.x / m_Window.x; }

 private:
  Vector2 m_Window;
  Vector2 m_Drawn;
};

}  // namespace engine
