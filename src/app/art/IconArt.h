#pragma once
#include "app/art/SpriteArt.h"

namespace app::art {

// The interface's icons: white shapes on a transparent square, so the UI tints them to
// any colour. They are designed on a 128-unit square and drawn at kScale pixels per
// unit, crisp up to about 96 reference pixels on a window twice the reference size.
// They share one stroke weight and round ends, and keep a margin so that a soft shadow
// or an outline added by the UI has room.
class IconArt {
 public:
  static constexpr int kDesignSize = 128;
  static constexpr float kScale = 1.5f;
  static constexpr int kPixels = 192;

  static SpriteArt Pause();
  static SpriteArt Play();
  static SpriteArt Restart();
  static SpriteArt SoundOn();
  static SpriteArt SoundOff();
  static SpriteArt Undo();
  // A hammer: the break-one skill.
  static SpriteArt Break();
  static SpriteArt Star();
  // A heart: rate the game.
  static SpriteArt Rate();
  static SpriteArt Share();
  // A trophy.
  static SpriteArt LeaderBoard();
  static SpriteArt Close();
  // A screen with a play mark: watch a rewarded video.
  static SpriteArt Video();
  // A crown: the best number.
  static SpriteArt Crown();
  // A gear: the settings card.
  static SpriteArt Settings();
  // Three rising bars on a base line: the stats.
  static SpriteArt Chart();
};

}  // namespace app::art
