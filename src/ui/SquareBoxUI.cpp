/*
 * Rewrites the element's anchors so that it covers a square in its parent, and gives the collider
 * the same side. Update calls Refresh every frame except on Android outside the editor; the work
 * is done only when the parent's size differs from the last one fitted.
 */
#include "ui/SquareBoxUI.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/BoxCollider2D.h"

namespace ui {

void SquareBoxUI::Refresh() {
  if (!m_RectT) {
    m_RectT = gameObject()->GetComponent<engine::RectTransform>();
    engine::GameObject* parent = gameObject()->parent();
    m_ParentT = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    m_Box = gameObject()->GetComponent<engine::BoxCollider2D>();
  }
  if (!m_RectT || !m_ParentT) return;
  const engine::Vector2 parentSize = m_ParentT->size();
  const float a = parentSize.x;
  const float b = parentSize.y;
  if (parentSize == m_LastSize) return;
  // A parent not laid out yet has no size to take a square from.
  if (a <= 0.0f || b <= 0.0f) return;
  // Stored only after the checks above, so a parent without a size yet is tried again on the next
  // call.
  m_LastSize = parentSize;
  const float c = isSquareToSmaller ? std::min(a, b) : std::max(a, b);
  if (m_Box) m_Box->SetSize({c, c});
  const engine::Vector2& anchorMin = m_RectT->anchorMin();
  const engine::Vector2& anchorMax = m_RectT->anchorMax();
  // A 400 x 600 parent with anchors 0 to 1 gives the centre (200, 300) and, for the smaller side,
  // anchors 0 to 1 across and 1/6 to 5/6 up. The centre stays put, so later fits do not drift.
  const engine::Vector2 centre((a * anchorMin.x + a * anchorMax.x) / 2.0f, (b * anchorMin.y + b * anchorMax.y) / 2.0f);
  const engine::Vector2 half(c / 2.0f, c / 2.0f);
  m_RectT->SetAnchors(NormalizeAnchor(centre - half, parentSize), NormalizeAnchor(centre + half, parentSize));
}

void SquareBoxUI::Update() {
  if (engine::Application::isEditor() || !engine::Application::isAndroid()) Refresh();
}

}  // namespace ui
