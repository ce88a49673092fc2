/*
 * Fits the element by rewriting its anchors: the parent's anchors are turned into pixels, narrowed
 * to a centred column where the area is too wide, and turned back into fractions. Update repeats
 * this every frame except on Android outside the editor, and the remembered size ends an unchanged
 * frame early.
 */
#include "ui/PotraitUI.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Screen.h"

namespace ui {
namespace {

// 16 / 9 as a 32-bit float: a 1080 x 1920 screen is exactly this tall, not taller.
constexpr float kPortraitRatio = 1.7777778f;

}  // namespace

void PotraitUI::Refresh() {
  if (!m_RectT) {
    m_RectT = gameObject()->GetComponent<engine::RectTransform>();
    engine::GameObject* parent = gameObject()->parent();
    m_ParentT = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  }
  if (!m_RectT || !m_ParentT) return;
  const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                               static_cast<float>(engine::Screen::height()));
  engine::Vector2 min = UnNormalizeAnchor(m_ParentT->anchorMin(), screen);
  engine::Vector2 max = UnNormalizeAnchor(m_ParentT->anchorMax(), screen);
  const engine::Vector2 size = max - min;
  if (size == m_LastSize) return;
  // A parent with no extent leaves nothing to fit into.
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  m_LastSize = size;
  if (size.y / size.x < kPortraitRatio) {
    // For a parent covering 1920 x 1080, w is 607.5, min.x 656.25 and max.x 1263.75, so the
    // anchors run from about 0.34 to 0.66 across.
    const float w = size.y * 0.0625f * 9.0f;
    min.x = (min.x + max.x - w) / 2.0f;
    max.x = min.x + w;
    max.y = min.y + size.y;
  }
  m_RectT->SetAnchors(NormalizeAnchor(min, size), NormalizeAnchor(max, size));
}

void PotraitUI::Update() {
  if (engine::Application::isEditor() || !engine::Application::isAndroid()) Refresh();
}

}  // namespace ui
