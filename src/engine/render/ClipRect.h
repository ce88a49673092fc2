#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Keeps what is drawn by this object and everything under it inside the screen
// rectangle of an interface area (the board's tiles inside the board's frame, so that a
// falling tile never covers the bar above it). The area is observed, not owned.
class ClipRect : public Cloneable<ClipRect> {
 public:
  const RectTransform* area() const { return m_Area; }
  void SetArea(const RectTransform* area) { m_Area = area; }

 private:
  const RectTransform* m_Area = nullptr;
};

}  // namespace engine
