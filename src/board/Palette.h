#pragma once

namespace board {

// The colours the tile faces are drawn in. The standard palette alternates light and deep
// faces; the colour-blind one keeps every pair of faces apart for each full dichromacy
// (the art's TilePalette says how far).
enum class Palette { Standard, ColorBlind };

}  // namespace board
