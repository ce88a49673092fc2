/*
 * Enabling turns the canvas group's interaction off while a timer runs; Update or disabling turns
 * it back on.
 */
#include "ui/TapGuard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace ui {

void TapGuard::OnEnable() {
  m_Timer.Start(m_Seconds);
  // Asks the timer rather than assuming true, so one that isn't running leaves the buttons usable.
  SetDeaf(m_Timer.isRunning());
}

void TapGuard::OnDisable() {
  m_Timer.Stop();
  SetDeaf(false);
}

void TapGuard::Update() {
  if (m_Deaf && !m_Timer.isRunning()) SetDeaf(false);
}

void TapGuard::SetDeaf(bool deaf) {
  m_Deaf = deaf;
  if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetInteractable(!deaf);
}

}  // namespace ui
