#pragma once
#include "framework/IEventBehaviour.h"

namespace framework {

class EventController;
class EventsList;

// A controller that subscribes handlers to game events. Called once, when the hub wakes.
class IEventListener : public virtual IEventBehaviour {
 public:
  virtual void SetListenEvents(EventController& controller, const EventsList& events) = 0;
};

}  // namespace framework
