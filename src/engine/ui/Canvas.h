#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// The root of an interface: it covers the camera's view and lays out the rectangles
// below it. Everything under a canvas is drawn at the canvas's sort order (among the
// world's sprites), in hierarchy order.
class Canvas : public Component {
 public:
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }

  // World units per pixel of the reference resolution (540 x 960): the view height of
  // the camera's base size over 960 pixels.
  static float UnitsPerReferencePixel();

  // Lays out every rectangle of every active canvas.
  static void LayoutAll();

 private:
  int m_SortingOrder = 100;
};

}  // namespace engine
