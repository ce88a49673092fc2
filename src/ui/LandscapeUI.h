#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "ui/LandscapeLayout.h"

namespace engine {
class RectTransform;
}

namespace ui {

// Where an interface element stands in the side-by-side layout of a wide window: at a
// point of one of its regions (anchor: fractions of the region, (0, 0) its lower-left
// corner) moved by centre, in reference pixels; or, filling, over the whole region. The
// element keeps its size. Its parent must be centred on the canvas (a column, or
// something stretched over one). The rectangle it was built with is its portrait place,
// to which it goes back.
class LandscapeUI : public engine::Cloneable<LandscapeUI> {
 public:
  using Region = LandscapeLayout::Region;

  Region m_Region = Region::Board;
  engine::Vector2 m_Anchor{0.5f, 0.5f};
  engine::Vector2 m_Centre;
  bool m_Fill = false;

  // Places the element for the layout: at its landscape place, or back at its portrait one.
  void Apply(const LandscapeLayout& layout);

 private:
  engine::RectTransform* Rect();

  bool m_HasPortrait = false;
  engine::Vector2 m_PortraitAnchorMin;
  engine::Vector2 m_PortraitAnchorMax;
  engine::Vector2 m_PortraitOffsetMin;
  engine::Vector2 m_PortraitOffsetMax;
};

}  // namespace ui
