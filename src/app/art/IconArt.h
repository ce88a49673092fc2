#pragma once
#include "app/art/SpriteArt.h"

namespace app::art {

// The interface's icons: white shapes on a transparent 128 x 128 square, so the UI
// tints them to any colour. They share one stroke weight and round ends, and keep a
// margin so that a soft shadow or an outline added by the UI has room.
class IconArt {
 public:
  static constexpr int kPixels = 128;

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
};

}  // namespace app::art
