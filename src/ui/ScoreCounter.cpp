#include "ui/ScoreCounter.h"

#include <algorithm>

#include "engine/time/Ease.h"

namespace ui {

std::int32_t ScoreCounter::Step(std::int32_t target, float seconds) {
  // A fall below the number it was counting to, even one still above what is showing,
  // is an undo or a new game: the label shows it at once, not counting on toward it.
  if (!m_Started || target < m_Target) {
    m_Started = true;
    m_From = m_Target = m_Shown = target;
    return m_Shown;
  }
  if (target != m_Target) {
    // A merge while counting carries on from what is showing, so the number never jumps back.
    m_From = m_Shown;
    m_Target = target;
    m_Elapsed = 0.0f;
  }
  if (m_Shown == m_Target) return m_Shown;
  m_Elapsed += std::max(0.0f, seconds);
  const float t = std::min(1.0f, m_Elapsed / kSeconds);
  if (t >= 1.0f) {
    m_Shown = m_Target;
    return m_Shown;
  }
  const float eased = engine::Evaluate(engine::Ease::OutQuad, t);
  // In double and in 64 bits: the whole range of a score survives the product.
  const auto step = static_cast<std::int64_t>(static_cast<double>(std::int64_t{m_Target} - m_From) * eased);
  m_Shown = static_cast<std::int32_t>(std::clamp<std::int64_t>(m_From + step, m_From, m_Target));
  return m_Shown;
}

}  // namespace ui
