#pragma once
#include "engine/core/RectTransform.h"
#include "engine/core/Vector2.h"

namespace ui {

// The layout of a window wide enough to hold the board with a column either side: the
// board's square in the middle takes the height left above the banner, and the columns
// hold what stands above and below the board in a portrait window (the bar on the left,
// the sound button and the skills on the right). Measures are reference pixels of the
// interface, from the centre of the canvas, which is kReferenceHeight tall.
//
// A window wider than tall but narrower than kNarrowestAspect (5:4, say) keeps the
// portrait column: beside two columns its board would come out smaller than above and
// below them.
struct LandscapeLayout {
  enum class Region { Left, Right, Board };
  using Rect = engine::RectTransform::Rect;

  // Around the board's square: its well and some air, each side.
  static constexpr float kAroundBoard = 40.0f;
  // A side column: at least this wide, and never wider than kSideWidest (a wider
  // window leaves the room outside the columns).
  static constexpr float kSideNarrowest = 340.0f;
  static constexpr float kSideWidest = 400.0f;
  // The board's square is never smaller than this: about the portrait column's.
  static constexpr float kBoardSmallest = 500.0f;
  static constexpr float kReferenceHeight = 960.0f;
  // The narrowest window shape (width / height) that takes the layout.
  static constexpr float kNarrowestAspect =
      (kBoardSmallest + 2.0f * kAroundBoard + 2.0f * kSideNarrowest) / kReferenceHeight;

  bool landscape = false;
  // The canvas.
  engine::Vector2 canvas;
  Rect board;
  Rect left;
  Rect right;

  // Whether a window of that size in pixels takes the layout.
  static bool Takes(int screenWidth, int screenHeight);
  // The layout of a window of that size; bannerHeight: the reference pixels the banner
  // takes at the bottom of the screen. Not landscape where the window does not take it.
  static LandscapeLayout For(int screenWidth, int screenHeight, float bannerHeight);
  const Rect& Of(Region region) const;
};

}  // namespace ui
