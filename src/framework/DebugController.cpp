/*
 * Applies one flag, the test mode, at two moments. The start step sets the panels and the log
 * once, while the target is overwritten on each GAME_INIT raise.
 */
#include "framework/DebugController.h"

#include "board/BoardData.h"
#include "board/Game.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"

namespace framework {

void DebugController::LocateController() { Controllers::Add<DebugController>(this); }

void DebugController::SetListenEvents(EventController& controller, const EventsList& events) {
  // The handler captures this and the hub cannot drop it, so the controller must live as long as
  // events are raised. The mode is read at the raise, not here.
  controller.ListenEvent(events.GAME_INIT, [this](EventParam) { UseTestTarget(); });
}

void DebugController::UseTestTarget() const {
  board::Game& game = Components::GameData;
  // From the second start of the app on, the player's own target stands.
  if (!m_IsTestMode || game.countAppPlay > 1) return;
  // With no board configuration registered, the target stays as it was.
  if (const board::BoardData* data = Controllers::Get<board::BoardData>()) game.targetNumber = data->testTargetNumber;
}

void DebugController::BehaviourStart() {
  if (m_TestGameOver) m_TestGameOver->SetActive(m_IsTestMode);
  if (m_TestGetTarget) m_TestGetTarget->SetActive(m_IsTestMode);
  engine::Debug::SetEnabled(m_IsTestMode || engine::Application::isEditor());
}

bool DebugController::IsActive() const { return gameObject()->activeSelf(); }

}  // namespace framework
