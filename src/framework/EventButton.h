#pragma once
#include "engine/core/Behaviour.h"

namespace framework {

class EventObject;

// Makes the engine button on the same scene object raise an event through the hub on
// every click, with the button's own scene object as the sender. Without a button on
// its object it does nothing.
class EventButton : public engine::Cloneable<EventButton, engine::Behaviour> {
 public:
  explicit EventButton(const EventObject* eventObj = nullptr) : m_EventObj(eventObj) {}

  void Start() override;

  const EventObject* eventObj() const { return m_EventObj; }
  void SetEventObj(const EventObject* eventObj) { m_EventObj = eventObj; }

 private:
  const EventObject* m_EventObj = nullptr;
};

}  // namespace framework
