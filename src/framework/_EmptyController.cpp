/*
 * Registers itself as a controller, answers GAME_INIT with an empty handler and reports its game
 * object's own active flag.
 */
#include "framework/_EmptyController.h"

#include "engine/core/GameObject.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"

namespace framework {

void _EmptyController::LocateController() { Controllers::Add<_EmptyController>(this); }

void _EmptyController::SetListenEvents(EventController& controller, const EventsList& events) {
  // The lambda captures nothing, so it keeps no pointer to this controller.
  controller.ListenEvent(events.GAME_INIT, [](EventParam) {});
}

bool _EmptyController::IsActive() const { return gameObject()->activeSelf(); }

}  // namespace framework
