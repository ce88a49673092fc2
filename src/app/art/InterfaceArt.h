#pragma once
#include "app/art/SpriteArt.h"

namespace app::art {

// Panels, buttons and the other interface pieces. They are designed in pixels of the
// interface's 540 x 960 reference layout and drawn at kScale image pixels per reference
// pixel, so they stay crisp on a window twice that size; an image showing a sliced
// piece at its design size uses UIImage::SetBorderScale(kScale). Sizes below are
// design sizes (the images are kScale times larger), but for the soft glow and the
// backdrop, which have no edge to keep sharp and are drawn one pixel per design pixel.
//
// Pieces meant to stretch are drawn nine-slice friendly: their rounded corners, with
// the shadow around them, fit inside SpriteArt::sliceBorder, and their edges are
// uniform along the sides.
class InterfaceArt {
 public:
  static constexpr float kScale = 2.0f;

  // A dark rounded panel with a soft shadow; 160 x 160, border 56.
  static SpriteArt Panel();
  // A gold pill with a darker bottom edge, for dark text; 160 x 88, border 40. The
  // main action of a panel.
  static SpriteArt Button();
  // The same, pushed down onto its edge.
  static SpriteArt ButtonPressed();
  // The same in grey.
  static SpriteArt ButtonDisabled();
  // A periwinkle pill for white text, for the lesser choice beside a gold button.
  static SpriteArt ButtonSecondary();
  static SpriteArt ButtonSecondaryPressed();
  // A round periwinkle button for a white icon on top; 64 x 64.
  static SpriteArt RoundButton();
  static SpriteArt RoundButtonPressed();
  // A white ring for the radial fill of the more-stars countdown (and, tinted dark, for
  // its track); 128 x 128.
  static SpriteArt CountdownRing();
  // 4 x 4 white pixels, tinted dark and translucent to block input under a panel.
  static SpriteArt Overlay();
  // A soft white sparkle for the congratulation effect; 32 x 32.
  static SpriteArt Particle();
  // A red ribbon with folded tails, behind a "new best" label; 160 x 64.
  static SpriteArt NewBestBadge();
  // A violet ribbon of the same shape for a panel's title; 160 x 64.
  static SpriteArt Ribbon();
  // A burst of soft light rays behind a number or star being celebrated (the new
  // target, the star on offer); white, to be tinted; 160 x 160.
  static SpriteArt Glow();
  // A gold coin with a raised star, beside the star count; 32 x 32.
  static SpriteArt StarCoin();
  // A dark translucent pill behind a label over the backdrop; 48 x 32, border 15.
  static SpriteArt Chip();
  // The keyboard's focus round a button: a sliced white band with a dark edge outside
  // it, so that it shows on the dark panels and on a gold button alike.
  static SpriteArt FocusFrame();
  // The screen's backdrop: a vertical gradient with faint glows, 32 x 128, stretched.
  static SpriteArt Background();
  // The sunken well behind the board; 64 x 64, border 22.
  static SpriteArt BoardBack();
  // A white rounded bar of the stats card's chart, to be tinted; 24 x 24, border 10.
  static SpriteArt ChartBar();
  // A white dot of the stats card's line of scores, to be tinted; 24 x 24.
  static SpriteArt ChartDot();
};

}  // namespace app::art
