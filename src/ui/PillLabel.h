#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

namespace ui {

// The icon and label of a pill button, centred together. The label's width is estimated
// from the letters of its text as shown (bold capitals; a Chinese, Japanese or Korean
// character counts two), and the two are laid out again when the language changes, so a
// longer or shorter translation stays centred with its icon, and when larger text is
// switched on or off; a label wider than its room shrinks to it.
class PillLabel : public engine::Cloneable<PillLabel, engine::Behaviour> {
 public:
  engine::TextLabel* m_Label = nullptr;
  engine::RectTransform* m_LabelBox = nullptr;
  engine::RectTransform* m_IconBox = nullptr;  // none: a label alone
  float m_Room = 0.0f;                         // the width inside the pill's padding
  float m_IconSide = 0.0f;
  float m_Gap = 0.0f;
  float m_LabelHeight = 0.0f;
  float m_Lift = 0.0f;
  float m_LetterWidth = 0.0f;  // a capital's width at the label's given size

  // Lays the icon and the label out for the text shown now.
  void Arrange();
  void OnEnable() override;
  void Update() override;

 private:
  // What it was laid out for.
  bool Current() const;
  std::uint32_t m_Language = 0;
  bool m_LargeText = false;
};

}  // namespace ui
