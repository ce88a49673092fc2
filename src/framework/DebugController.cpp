#include "framework/DebugController.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"

namespace framework {

void DebugController::LocateController() { Controllers::Add<DebugController>(this); }

void DebugController::SetListenEvents(EventController& controller, const EventsList& events) {}

void DebugController::BehaviourStart() {
  if (m_TestGameOver) m_TestGameOver->SetActive(m_IsTestMode);
  if (m_TestGetTarget) m_TestGetTarget->SetActive(m_IsTestMode);
  engine::Debug::SetEnabled(m_IsTestMode || engine::Application::isEditor());
}

bool DebugController::IsActive() const { return gameObject()->activeSelf(); }

}  // namespace framework
