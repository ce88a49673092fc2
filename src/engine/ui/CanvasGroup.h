#pragma once
#include "engine/core/Component.h"

namespace engine {

// Fades an interface element and everything under it, and can make it ignore taps.
class CanvasGroup : public Cloneable<CanvasGroup> {
 public:
  float alpha() const { return m_Alpha; }
  void SetAlpha(float alpha) { m_Alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool value) { m_Interactable = value; }
  bool blocksRaycasts() const { return m_BlocksRaycasts; }
  void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }

 private:
  float m_Alpha = 1.0f;
  bool m_Interactable = true;
  bool m_BlocksRaycasts = true;
};

}  // namespace engine
