/*
 * Checks how WindowScale carries a pointer from the window to the drawn picture. A mouse position
 * is scaled by drawn size over window size, while a touch, given as a fraction, is multiplied by a
 * size directly.
 */
#include "engine/sdl/WindowScale.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/VectorPrint.h"

namespace {

using engine::Vector2;
using engine::WindowScale;

TEST(WindowScale, PutsThePointerOnThePixelsDrawnUnderIt) {
  struct Case {
    const char* what;
    int window[2];
    int drawn[2];
    Vector2 mouse;
    Vector2 mouseDrawn;
    Vector2 touch;
    Vector2 touchDrawn;
    float pixelRatio;
  };
  // A 640x480 window drawn at 960x720 has ratio 1.5, so mouse (10, 20) lands on (15, 30) and touch
  // (0.1, 0.5) on (96, 360). With either size zero the mouse passes unchanged at ratio 1, and a
  // touch takes whichever size is known, or stays a fraction.
  const std::vector<Case> cases = {
      {"a plain screen", {400, 800}, {400, 800}, {123, 456}, {123, 456}, {0.5f, 0.25f}, {200, 200}, 1.0f},
      {"a high-DPI screen", {400, 800}, {800, 1600}, {123, 456}, {246, 912}, {0.5f, 0.25f}, {400, 400}, 2.0f},
      {"the far corner", {400, 800}, {800, 1600}, {400, 800}, {800, 1600}, {1.0f, 1.0f}, {800, 1600}, 2.0f},
      {"one and a half", {640, 480}, {960, 720}, {10, 20}, {15, 30}, {0.1f, 0.5f}, {96, 360}, 1.5f},
      {"minimised: no window size", {0, 0}, {800, 1600}, {5, 7}, {5, 7}, {0.5f, 0.5f}, {400, 800}, 1.0f},
      {"no drawing yet", {400, 800}, {0, 0}, {5, 7}, {5, 7}, {0.5f, 0.5f}, {200, 400}, 1.0f},
      {"nothing known", {0, 0}, {0, 0}, {5, 7}, {5, 7}, {0.5f, 0.5f}, {0.5f, 0.5f}, 1.0f},
  };
  for (const Case& c : cases) {
    const WindowScale scale(c.window[0], c.window[1], c.drawn[0], c.drawn[1]);
    EXPECT_EQ(scale.FromWindow(c.mouse.x, c.mouse.y), c.mouseDrawn) << c.what;
    EXPECT_EQ(scale.FromFraction(c.touch.x, c.touch.y), c.touchDrawn) << c.what;
    EXPECT_FLOAT_EQ(scale.pixelRatio(), c.pixelRatio) << c.what;
  }
}

}  // namespace
