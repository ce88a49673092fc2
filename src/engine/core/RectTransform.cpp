/*
 * Turns anchors and pixel offsets into a rectangle relative to the pivot, and moves the transform
 * to that pivot, keeping its z.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

void RectTransform::Layout(const Rect& parent, float unitsPerPixel) {
  const float ax0 = parent.x + m_AnchorMin.x * parent.width;
  const float ay0 = parent.y + m_AnchorMin.y * parent.height;
  const float ax1 = parent.x + m_AnchorMax.x * parent.width;
  const float ay1 = parent.y + m_AnchorMax.y * parent.height;
  // A parent x of -50 and width 100, anchors 0 and 1, offsets 10 and -10 and 0.5 units per pixel
  // give x0 = -45 and x1 = 45.
  const float x0 = ax0 + m_OffsetMin.x * unitsPerPixel;
  const float y0 = ay0 + m_OffsetMin.y * unitsPerPixel;
  const float x1 = ax1 + m_OffsetMax.x * unitsPerPixel;
  const float y1 = ay1 + m_OffsetMax.y * unitsPerPixel;
  const float w = x1 - x0;
  const float h = y1 - y0;
  const float px = x0 + m_Pivot.x * w;
  const float py = y0 + m_Pivot.y * h;
  m_Rect = {-m_Pivot.x * w, -m_Pivot.y * h, w, h};
  if (Transform* t = transform()) {
    const Vector3 old = t->localPosition();
    t->SetLocalPosition({px, py, old.z});
  }
}

}  // namespace engine
