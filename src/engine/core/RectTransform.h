#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// A rectangle inside the parent's rectangle, placed by two anchors (fractions of the
// parent's width and height; (0, 0) is its lower-left corner) and pixel offsets of the
// interface's reference resolution from those anchors. The layout pass places the
// object's transform at the rectangle's pivot.
class RectTransform : public Cloneable<RectTransform> {
 public:
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // in local units, lower-left corner relative to the pivot
  };

  const Vector2& anchorMin() const { return m_AnchorMin; }
  const Vector2& anchorMax() const { return m_AnchorMax; }
  void SetAnchorMin(const Vector2& a) { m_AnchorMin = a; }
  void SetAnchorMax(const Vector2& a) { m_AnchorMax = a; }
  void SetAnchors(const Vector2& min, const Vector2& max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
  }
  const Vector2& offsetMin() const { return m_OffsetMin; }
  const Vector2& offsetMax() const { return m_OffsetMax; }
  void SetOffsets(const Vector2& min, const Vector2& max) {
    m_OffsetMin = min;
    m_OffsetMax = max;
  }
  const Vector2& pivot() const { return m_Pivot; }
  void SetPivot(const Vector2& p) { m_Pivot = p; }

  // The rectangle computed by the last layout pass, in this object's local units.
  const Rect& rect() const { return m_Rect; }
  Vector2 size() const { return {m_Rect.width, m_Rect.height}; }

  // Places this rectangle inside a parent rectangle (given in the parent's local units).
  void Layout(const Rect& parent, float unitsPerPixel);
  // The canvas root sets its own rectangle.
  void SetRect(const Rect& rect) { m_Rect = rect; }

 private:
  Vector2 m_AnchorMin{0.0f, 0.0f};
  Vector2 m_AnchorMax{1.0f, 1.0f};
  Vector2 m_OffsetMin;
  Vector2 m_OffsetMax;
  Vector2 m_Pivot{0.5f, 0.5f};
  Rect m_Rect;
};

}  // namespace engine
