/*
 * Switches one interface element between its portrait rectangle and a place in a landscape region,
 * taking as portrait whatever rectangle it has at the first Apply, which must therefore come
 * before any other move.
 */
#include "ui/LandscapeUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace ui {

engine::RectTransform* LandscapeUI::Rect() { return gameObject()->GetComponent<engine::RectTransform>(); }

void LandscapeUI::Apply(const LandscapeLayout& layout) {
  engine::RectTransform* rect = Rect();
  if (!rect) return;
  // Stored once: a later call may find the element at its landscape place.
  if (!m_HasPortrait) {
    m_HasPortrait = true;
    m_PortraitAnchorMin = rect->anchorMin();
    m_PortraitAnchorMax = rect->anchorMax();
    m_PortraitOffsetMin = rect->offsetMin();
    m_PortraitOffsetMax = rect->offsetMax();
  }
  // A box keeps the size it has now (a toast sizes its chip to its message); a stretched
  // element takes its offsets back whole.
  const engine::Vector2 size = rect->offsetMax() - rect->offsetMin();
  const engine::Vector2 half = size * 0.5f;
  if (!layout.landscape) {
    rect->SetAnchors(m_PortraitAnchorMin, m_PortraitAnchorMax);
    // Equal anchors mean a box, which is centred where it stood: offsets 0 to 100 with a present
    // width of 60 give 20 to 80.
    if (m_PortraitAnchorMin == m_PortraitAnchorMax) {
      const engine::Vector2 centre = (m_PortraitOffsetMin + m_PortraitOffsetMax) * 0.5f;
      rect->SetOffsets(centre - half, centre + half);
    } else {
      rect->SetOffsets(m_PortraitOffsetMin, m_PortraitOffsetMax);
    }
    return;
  }
  const LandscapeLayout::Rect& region = layout.Of(m_Region);
  const engine::Vector2 middle{0.5f, 0.5f};
  rect->SetAnchors(middle, middle);
  if (m_Fill) {
    rect->SetOffsets({region.x, region.y}, {region.x + region.width, region.y + region.height});
    return;
  }
  // With region.x -200, width 400, anchor 0.5 and m_Centre.x 10, the centre lies at x 10.
  const engine::Vector2 centre{region.x + region.width * m_Anchor.x + m_Centre.x,
                               region.y + region.height * m_Anchor.y + m_Centre.y};
  rect->SetOffsets(centre - half, centre + half);
}

}  // namespace ui
