#include "engine/ui/Button.h"

#include "engine/ui/PointerDispatcher.h"

namespace engine {

void Button::Click() {
  // Indexing against the live size: a handler may add another.
  for (std::size_t i = 0; i < m_OnClick.size(); ++i) m_OnClick[i]();
}

void Button::OnDestroy() { PointerDispatcher::Forget(this); }

Color Button::StateTint() const {
  if (!m_Interactable) return {0.78f, 0.78f, 0.78f, 1.0f};
  if (m_Pressed) return {0.82f, 0.82f, 0.82f, 1.0f};
  return Color::White();
}

}  // namespace engine
