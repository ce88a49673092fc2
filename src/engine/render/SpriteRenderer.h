#pragma once
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite centred on its object, tinted by a colour.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
 public:
  const Sprite* sprite() const { return m_Sprite; }
  void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
  const Color& color() const { return m_Color; }
  void SetColor(const Color& color) { m_Color = color; }
  // The size of the sprite in local units (zero without a sprite).
  Vector2 boundsSize() const { return m_Sprite ? m_Sprite->size() : Vector2{}; }

 private:
  const Sprite* m_Sprite = nullptr;
  Color m_Color;
};

}  // namespace engine
