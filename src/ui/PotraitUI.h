#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace ui {

// Keeps an interface element in a centred 9:16 column when the screen is wider than
// 9:16; on a 9:16 or taller screen the element fills its parent's extent. The parent is
// meant to cover the whole screen.
class PotraitUI : public engine::Cloneable<PotraitUI, engine::Behaviour> {
 public:
  // The fit, against the screen size now. Does nothing while the parent's extent on
  // screen is the one of the last fit.
  void Refresh();
  // Wherever a window can change its shape (the desktop, the development editor), the
  // element re-fits every frame; on a device the start of the scene is enough.
  void Update() override;

  static engine::Vector2 NormalizeAnchor(const engine::Vector2& anchor, const engine::Vector2& parentSize) {
    return {anchor.x / parentSize.x, anchor.y / parentSize.y};
  }
  static engine::Vector2 UnNormalizeAnchor(const engine::Vector2& anchor, const engine::Vector2& parentSize) {
    return {anchor.x * parentSize.x, anchor.y * parentSize.y};
  }

  const engine::Vector2& lastSize() const { return m_LastSize; }

 private:
  engine::RectTransform* m_RectT = nullptr;
  engine::RectTransform* m_ParentT = nullptr;
  engine::Vector2 m_LastSize;
};

}  // namespace ui
