/*
 * Converts window and touch positions to drawn pixels, scaling each axis on its own.
 */
#include "engine/sdl/WindowScale.h"

namespace engine {
namespace {

// Falls back to the other size and then to 1, so that FromWindow never divides by zero.
float Known(int size, int other) { return static_cast<float>(size > 0 ? size : other > 0 ? other : 1); }

}  // namespace

WindowScale::WindowScale(int windowWidth, int windowHeight, int drawnWidth, int drawnHeight)
    : m_Window(Known(windowWidth, drawnWidth), Known(windowHeight, drawnHeight)),
      m_Drawn(Known(drawnWidth, windowWidth), Known(drawnHeight, windowHeight)) {}

Vector2 WindowScale::FromWindow(float x, float y) const {
  return {x * m_Drawn.x / m_Window.x, y * m_Drawn.y / m_Window.y};
}

Vector2 WindowScale::FromFraction(float x, float y) const { return {x * m_Drawn.x, y * m_Drawn.y}; }

}  // namespace engine
