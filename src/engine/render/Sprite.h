#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

// A picture on a texture: which part of the texture, and its size in world units at
// scale 1 (pixels / pixelsPerUnit). A border (in pixels) makes it stretch as a nine-slice
// panel in the interface.
struct Sprite {
  std::string name;
  int texture = -1;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  int pixelWidth = 0;
  int pixelHeight = 0;
  float pixelsPerUnit = 100.0f;
  float borderLeft = 0.0f, borderRight = 0.0f, borderTop = 0.0f, borderBottom = 0.0f;
  // Pixels from each edge to the part of the picture meant to hold what sits on it (a
  // label, an icon): a shadow, a rounded end or a trim lies outside it.
  float contentLeft = 0.0f, contentRight = 0.0f, contentTop = 0.0f, contentBottom = 0.0f;

  // The size of the sprite's bounds in world units.
  Vector2 size() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
  bool HasBorder() const { return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0; }
};

}  // namespace engine
