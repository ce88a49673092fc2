#include "ui/UIController.h"

#include "engine/GameObject.h"
#include "framework/Controllers.h"

namespace ui {

void UIController::LocateController() { framework::Controllers::Add<UIController>(this); }

void UIController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {}

bool UIController::IsActive() const { return gameObject()->activeSelf(); }

}  // namespace ui
