#pragma once
#include "app/art/SpriteArt.h"

namespace app::art {

// The board's pictures: number faces, the connectors between equal neighbours and the
// star marker. All share one scale, kFacePixels pixels per world unit, so a face sprite
// is exactly one unit square and every piece scaled like a tile matches it.
//
// Connector geometry. The game gives a connector the tile's local scale and puts it at
// the midpoint of the two cell centres, and draws it under the faces. With the tile face
// one unit wide, neighbouring face centres are 1 / tileGridRatio units apart, so the gap
// between two faces is 1 / tileGridRatio - 1 units (0.11 at a ratio of 0.9). Each
// connector therefore reaches one unit along the pair, from one face centre to the
// other, and is exactly as wide as a face across it: it fills the whole gap and the
// notches of the rounded corners, so two equal neighbours read as one piece for any
// ratio down to about 0.6, and nothing of it shows outside the faces' outline.
//  - fill_v_n (vertical pair): 1 x 1 unit, the colour of the face's lower half.
//  - fill_h_n (horizontal pair): 1 x 1 unit, the face's own gradient and bottom edge
//    row for row, so a horizontal pair joins without a seam. The board puts the block
//    connector of a 2 x 2 block with the same sprite at the block's centre; its middle
//    covers the hole there, and its edges hide under the four faces.
//  - fill_b_n (block): a 0.5-unit square of the face colour for the centre of a 2 x 2
//    block, for a board that keeps block connectors apart from horizontal ones.
class TileArt {
 public:
  static constexpr int kFacePixels = 192;
  static constexpr float kCornerRadius = 40.0f;
  // The darker band at the bottom of a face that gives it depth.
  static constexpr float kEdgeHeight = 12.0f;

  static SpriteArt Face(int number);
  static SpriteArt VerticalFill(int number);
  static SpriteArt HorizontalFill(int number);
  static SpriteArt BlockFill(int number);
  // A face-sized overlay with a gold star in the top-right corner: as the tile's first
  // child at local position zero and scale one it lands on the face's corner.
  static SpriteArt StarMarker();
};

}  // namespace app::art
