#pragma once
#include "board/Palette.h"
#include "engine/core/Color.h"

namespace app::art {

// The colours of the numbers, in two palettes of twelve faces; higher numbers repeat them
// from the start, the board's own look rule (index (n - 1) mod 12). Light faces carry a
// dark ink of their own hue, deep faces a near-white one; both keep a contrast of at
// least 4.5:1 with every pixel of their face's surface.
//
// Standard: faces alternate between light and deep, so a number and the next one differ
// strongly in lightness and still tell apart when hue is hard to see (red-green or
// blue-yellow colour blindness); within each set the hues alternate between cool and
// warm, so a number and the one two above it differ as well.
//
// Colour-blind: every pair of the twelve faces, not only neighbouring numbers, stays at
// least kColorBlindApart apart in CIEDE2000 with full colour vision and as seen with each
// full dichromacy (protanopia, deuteranopia and tritanopia, simulated after Machado,
// Oliveira and Fernandes 2009 at severity 1), and every face stands off the board's dark
// well for each of them too.
class TilePalette {
 public:
  static constexpr int kCount = 12;
  // A CIEDE2000 difference of about 1 is just noticeable with two swatches side by side;
  // 10 tells two faces apart at a glance across the board.
  static constexpr float kColorBlindApart = 10.0f;

  // Index into the twelve looks; wraps any integer, also ones below 1.
  static int LookIndex(int number);
  static engine::Color FaceColor(int number, board::Palette palette = board::Palette::Standard);
  static engine::Color TextColor(int number, board::Palette palette = board::Palette::Standard);
};

}  // namespace app::art
