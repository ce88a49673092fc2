#include "ui/PillLabel.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/ui/TextLabel.h"

namespace ui {
namespace {

void Place(engine::RectTransform& box, engine::Vector2 centre, engine::Vector2 size) {
  const engine::Vector2 half = size * 0.5f;
  box.SetOffsets(centre - half, centre + half);
}

}  // namespace

bool PillLabel::Current() const {
  return m_Language == engine::Translation::Generation() && m_LargeText == engine::TextLabel::largeText();
}

void PillLabel::Arrange() {
  m_Language = engine::Translation::Generation();
  m_LargeText = engine::TextLabel::largeText();
  if (!m_Label || !m_LabelBox) return;
  const float columns = static_cast<float>(engine::TextColumns(m_Label->text()));
  // The letters are as much wider as the label is drawn larger than it was given.
  const float given = m_Label->givenFontSize();
  const float step = given > 0.0f ? m_Label->fontSize() / given : 1.0f;
  const float textWidth = std::min(m_Room - m_IconSide - m_Gap, m_LetterWidth * step * columns);
  const float left = -(m_IconSide + m_Gap + textWidth) / 2.0f;
  Place(*m_LabelBox, {left + m_IconSide + m_Gap + textWidth / 2.0f, m_Lift}, {textWidth, m_LabelHeight});
  if (m_IconBox) Place(*m_IconBox, {left + m_IconSide / 2.0f, m_Lift}, {m_IconSide, m_IconSide});
}

// A pill on a panel that was hidden when the language or the text size changed.
void PillLabel::OnEnable() {
  if (!Current()) Arrange();
}

void PillLabel::Update() {
  if (!Current()) Arrange();
}

}  // namespace ui
