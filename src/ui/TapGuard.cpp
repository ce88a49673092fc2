#include "ui/TapGuard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace ui {

void TapGuard::OnEnable() {
  m_Left = m_Seconds;
  SetDeaf(m_Left > 0.0f);
}

void TapGuard::OnDisable() {
  m_Left = 0.0f;
  SetDeaf(false);
}

void TapGuard::Update() {
  if (m_Left <= 0.0f) return;
  m_Left -= engine::Time::unscaledDeltaTime();
  if (m_Left <= 0.0f) SetDeaf(false);
}

void TapGuard::SetDeaf(bool deaf) {
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetInteractable(!deaf);
}

}  // namespace ui
