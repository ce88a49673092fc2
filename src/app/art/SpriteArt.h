#pragma once
#include <string>

#include "engine/render/Image.h"

namespace app::art {

// One picture drawn by code, ready to become a texture and a sprite.
struct SpriteArt {
  std::string name;
  engine::Image image;
  // Image pixels per world unit: a tile face is one unit wide.
  float pixelsPerUnit = 100.0f;
  // Pixels on every side that keep their size when the sprite is drawn nine-sliced
  // (corners fixed, edges stretched along one axis, the middle along both); 0 when the
  // sprite is meant to be scaled whole.
  int sliceBorder = 0;
  // Image pixels from each edge to the part meant to hold a label or an icon (see
  // engine::Sprite); 0 where the whole picture may.
  struct Insets {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  };
  Insets content;
};

}  // namespace app::art
