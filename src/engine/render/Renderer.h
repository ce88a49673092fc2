#pragma once
#include "engine/core/Component.h"

namespace engine {

// Something drawn in the world, ordered by its sort order (higher is drawn later, on
// top). Interface elements inside a canvas are ordered by the canvas instead.
class Renderer : public Component {
 public:
  int sortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  bool enabled() const { return m_EnabledSelf; }
  void SetEnabled(bool enabled) { m_EnabledSelf = enabled; }

 private:
  int m_SortingOrder = 0;
  bool m_EnabledSelf = true;
};

}  // namespace engine
