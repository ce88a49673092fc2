#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {
class BoxCollider2D;
class RectTransform;
}  // namespace engine

namespace ui {

// Makes an interface element a square around the centre of its anchors, the side being
// the smaller (or the larger) side of its parent, and sizes the element's 2D box collider
// to the same square, so that a board laid out from the collider fills it.
class SquareBoxUI : public engine::Cloneable<SquareBoxUI, engine::Behaviour> {
 public:
  // True: the square of the parent's smaller side; false: of its larger side.
  bool isSquareToSmaller = true;

  // The fit, against the parent's rectangle of the last layout. Does nothing while the
  // parent keeps the size of the last fit.
  void Refresh();
  // Re-fits every frame where a window can change its shape (see PotraitUI).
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
  engine::BoxCollider2D* m_Box = nullptr;
  engine::Vector2 m_LastSize;
};

}  // namespace ui
