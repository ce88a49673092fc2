#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {

// An interface picture filling its rectangle: a sprite (or a plain colour without one),
// stretched, nine-sliced, or filled part way (horizontally or radially) by fillAmount.
// A raycast target takes taps, so an image can also block the taps behind it.
class UIImage : public Cloneable<UIImage> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const Sprite* sprite() const { return m_Sprite; }
  void SetSprite(const Sprite* sprite) { m_Sprite = sprite; }
  const Color& color() const { return m_Color; }
  void SetColor(const Color& color) { m_Color = color; }
  Type type() const { return m_Type; }
  void SetType(Type type) { m_Type = type; }
  FillMethod fillMethod() const { return m_FillMethod; }
  void SetFillMethod(FillMethod method) { m_FillMethod = method; }
  float fillAmount() const { return m_FillAmount; }
  void SetFillAmount(float amount) { m_FillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
  bool raycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
  bool preserveAspect() const { return m_PreserveAspect; }
  void SetPreserveAspect(bool value) { m_PreserveAspect = value; }
  // Scale of the nine-slice borders (pixels of the sprite per reference pixel).
  float borderScale() const { return m_BorderScale; }
  void SetBorderScale(float scale) { m_BorderScale = scale; }

 private:
  const Sprite* m_Sprite = nullptr;
  Color m_Color;
  Type m_Type = Type::Simple;
  FillMethod m_FillMethod = FillMethod::Radial360;
  float m_FillAmount = 1.0f;
  bool m_RaycastTarget = true;
  bool m_PreserveAspect = false;
  float m_BorderScale = 1.0f;
};

}  // namespace engine
