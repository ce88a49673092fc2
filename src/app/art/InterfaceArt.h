#pragma once
#include "app/art/SpriteArt.h"

namespace app::art {

// Panels, buttons and the other interface pieces. Pieces meant to stretch are drawn
// nine-slice friendly: their rounded corners (with the shadow around them) fit inside
// SpriteArt::sliceBorder, and their edges are uniform along the sides.
class InterfaceArt {
 public:
  // A dark rounded panel with a soft shadow; 160 x 160, border 56.
  static SpriteArt Panel();
  // A gold pill with a darker bottom edge, for dark text; 160 x 88, border 40.
  static SpriteArt Button();
  // The same, pushed down onto its edge.
  static SpriteArt ButtonPressed();
  // The same in grey.
  static SpriteArt ButtonDisabled();
  // A round periwinkle button for a white icon on top; 128 x 128.
  static SpriteArt RoundButton();
  static SpriteArt RoundButtonPressed();
  // A white ring for the radial fill of the more-stars countdown; 256 x 256.
  static SpriteArt CountdownRing();
  // 4 x 4 white pixels, tinted dark and translucent to block input under a panel.
  static SpriteArt Overlay();
  // A soft white sparkle for the congratulation effect; 64 x 64.
  static SpriteArt Particle();
  // A ribbon with folded tails, behind a "new best" label; 320 x 128.
  static SpriteArt NewBestBadge();
  // The screen's backdrop: a vertical gradient with faint glows, 64 x 256, stretched.
  static SpriteArt Background();
  // The sunken well behind the board; 128 x 128, border 44.
  static SpriteArt BoardBack();
};

}  // namespace app::art
