#include "framework/EventButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"

namespace framework {

void EventButton::Start() {
  engine::Button* button = gameObject()->GetComponent<engine::Button>();
  if (!button) return;
  button->AddListener([this] {
    // The hub is looked up at each click: the button may outlive the scene it was made in.
    if (EventController* hub = Controllers::Get<EventController>())
      hub->RaiseEvent(m_EventObj, EventParam(gameObject()));
  });
}

}  // namespace framework
