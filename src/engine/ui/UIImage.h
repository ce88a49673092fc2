#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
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

  // Widths of a nine-sliced picture's borders in a rectangle, in its local units.
  struct Borders {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
  };
  // Where the picture is drawn in the rectangle r: r itself, or the part of it of the
  // sprite's shape for an image that keeps its aspect.
  RectTransform::Rect DrawnRect(const RectTransform::Rect& r) const;
  // The borders of a sliced picture drawn in r (the drawn rectangle): at their design
  // size, both borders of an axis shrunk together where the rectangle is too small.
  Borders SliceBorders(const RectTransform::Rect& r) const;
  // The part of the picture drawn in r (the drawn rectangle) that is meant to hold
  // content (Sprite's content insets); r itself without a sprite.
  RectTransform::Rect ContentRect(const RectTransform::Rect& r) const;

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
