/*
 * Taps arrive through the listener registered in SetListenEvents, which raises m_Taps and redraws
 * the label through ShowTaps; BehaviourStart draws the initial count the same way.
 */
#include "app/scenes/DemoController.h"

#include "engine/core/GameObject.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/ui/TextLabel.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/StringHelper.h"

namespace app {

void DemoController::LocateController() { framework::Controllers::Add<DemoController>(this); }

void DemoController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  // The callback holds a bare this pointer, so it must not run after the controller is destroyed.
  controller.ListenEvent(events.PLAY_CLICK, [this](framework::EventParam) {
    ++m_Taps;
    ShowTaps();
  });
}

void DemoController::BehaviourStart() { ShowTaps(); }

bool DemoController::IsActive() const { return gameObject()->activeSelf(); }

void DemoController::ShowTaps() {
  if (m_Label)
    m_Label->SetText(engine::FormatText(engine::Tr("Taps: %d"), {framework::StringHelper::GetNumber(m_Taps)}));
}

}  // namespace app
