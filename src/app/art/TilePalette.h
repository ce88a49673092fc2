#pragma once
#include "engine/core/Color.h"

namespace app::art {

// The colours of the numbers. Twelve faces; higher numbers repeat them from the start,
// the board's own look rule (index (n - 1) mod 12). Faces alternate between light and
// deep, so a number and the next one differ strongly in lightness and still tell apart
// when hue is hard to see (red-green or blue-yellow colour blindness); within each set
// the hues alternate between cool and warm, so a number and the one two above it differ
// as well. Light faces carry a dark ink of their own hue, deep faces a near-white one;
// both keep a contrast of at least 4.5:1 with every pixel of their face's surface.
class TilePalette {
 public:
  static constexpr int kCount = 12;

  // Index into the twelve looks; wraps any integer, also ones below 1.
  static int LookIndex(int number);
  static engine::Color FaceColor(int number);
  static engine::Color TextColor(int number);
};

}  // namespace app::art
