/*
 * Computes the wide-window layout in canvas units: a square board in the middle and an equal
 * column on each side, above the banner. The origin is the canvas's centre with y upward, and each
 * rectangle is given by its lower left corner and size.
 */
#include "ui/LandscapeLayout.h"

#include <algorithm>

namespace ui {

bool LandscapeLayout::Takes(int screenWidth, int screenHeight) {
  // Multiplying instead of dividing avoids a division by the height, and a height of zero is
  // refused.
  return screenHeight > 0 && static_cast<float>(screenWidth) >= kNarrowestAspect * static_cast<float>(screenHeight);
}

LandscapeLayout LandscapeLayout::For(int screenWidth, int screenHeight, float bannerHeight) {
  LandscapeLayout layout;
  if (!Takes(screenWidth, screenHeight)) return layout;
  layout.landscape = true;
  const float height = kReferenceHeight;
  const float width = height * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  layout.canvas = {width, height};
  const float top = height / 2.0f;
  const float bottom = -height / 2.0f + bannerHeight;
  // The square is limited by the free height or by the width left after both columns at their
  // narrowest, whichever is smaller.
  const float board = std::min(top - bottom - 2.0f * kAroundBoard, width - 2.0f * kAroundBoard - 2.0f * kSideNarrowest);
  const float centreY = (top + bottom) / 2.0f;
  layout.board = {-board / 2.0f, centreY - board / 2.0f, board, board};
  // Columns take the spare width up to their widest; beyond that, the rest stays empty at the
  // outer edges.
  const float column = std::clamp((width - board) / 2.0f - kAroundBoard, kSideNarrowest, kSideWidest);
  const float inner = board / 2.0f + kAroundBoard;
  layout.left = {-inner - column, bottom, column, top - bottom};
  layout.right = {inner, bottom, column, top - bottom};
  return layout;
}

const LandscapeLayout::Rect& LandscapeLayout::Of(Region region) const {
  switch (region) {
    case Region::Left:
      return left;
    case Region::Right:
      return right;
    case Region::Board:
      break;
  }
  return board;
}

}  // namespace ui
