#pragma once

namespace engine {

// The size of the window (or of the headless screen) in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  // Counts size changes, so that layout can tell when to run again.
  static unsigned generation();
};

}  // namespace engine
