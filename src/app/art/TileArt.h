#pragma once
#include <memory>

#include "app/art/SpriteArt.h"
#include "board/Palette.h"

namespace app::art {

// The board's pictures: number faces, the connectors between equal neighbours and the
// star marker. All share one scale, kFacePixels pixels per world unit, so a face sprite
// is exactly one unit square and every piece scaled like a tile matches it.
//
// A face is a rounded square: a top surface with a soft vertical gradient and a light
// rim, standing on a darker lip along its bottom edge. It carries no number: the game
// writes the number as a label on top, best centred kLabelOffset units above the
// face's middle (the middle of the top surface).
//
// Connectors. The game gives a connector the tile's local scale, puts it at the
// midpoint of the two cell centres and draws it under the faces, so only the part in
// the gap between the faces shows. A connector is a neck of one flat colour, kNeckWidth
// of a face wide and one face long (from one face centre to the other): it links the
// pair across any gap the ratio of tile to cell leaves, and, being narrower than the
// straight part of a face's side, never shows in the notches of the rounded corners.
//  - fill_v_n (vertical pair): kNeckWidth wide, one unit tall.
//  - fill_h_n (horizontal pair): one unit wide, kNeckWidth tall. The board also puts
//    it at the centre of a 2 x 2 block of equal tiles; there it fills the crossing of
//    the two gaps and meets the four necks around it, so the block reads as one piece.
//    The necks meet when kNeckWidth is at least half a cell (in face units), which
//    holds for a tile-to-cell ratio of 0.84 or more.
//  - fill_b_n (block): a kNeckWidth square of the same colour for the crossing, for a
//    board that keeps its block connectors apart from the horizontal ones.
// Because every connector of a number has the same flat colour, overlapping ones never
// show a seam, whatever order they are drawn in.
class TileArt {
 public:
  static constexpr int kFacePixels = 256;
  static constexpr float kCornerRadius = 52.0f;
  // The darker lip along the bottom of a face that gives it depth.
  static constexpr float kEdgeHeight = 16.0f;
  // A share of the face's width; at most the straight part of its side (1 - 2 x the
  // corner radius).
  static constexpr float kNeckWidth = 0.6f;
  // Face units from the face's middle up to the middle of its top surface.
  static constexpr float kLabelOffset = kEdgeHeight * 0.5f / kFacePixels;

  // Faces and connectors of a number in one of the palettes (TilePalette.h); a sprite
  // keeps its name in either.
  static SpriteArt Face(int number, board::Palette palette = board::Palette::Standard);
  static SpriteArt VerticalFill(int number, board::Palette palette = board::Palette::Standard);
  static SpriteArt HorizontalFill(int number, board::Palette palette = board::Palette::Standard);
  static SpriteArt BlockFill(int number, board::Palette palette = board::Palette::Standard);
  // A face-sized overlay with a gold star in the top-right corner: as the tile's first
  // child at local position zero and scale one it lands on the face's corner.
  static SpriteArt StarMarker();
  // The outlines every face shares are measured once while the handle lives (drawing
  // many faces under one handle) and let go with the last handle: otherwise each face
  // measures them for itself.
  static std::shared_ptr<const void> ShareOutlines();
  // The keyboard's focus ring round a cell: a cell-sized overlay (at the tile's scale
  // over the cell's width) of a white band in the gap between the tiles with a dark band
  // inside it over the tile's edge, so it shows on the dark well and on any face.
  static SpriteArt FocusRing();
};

}  // namespace app::art
