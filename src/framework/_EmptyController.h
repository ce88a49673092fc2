#pragma once
#include "engine/core/Component.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace framework {

// The smallest controller: the shape every controller of the game follows.
class _EmptyController : public engine::Component, public IController, public IEventListener, public IEventStart {
 public:
  void LocateController() override;
  void SetListenEvents(EventController& controller, const EventsList& events) override;
  void BehaviourStart() override {}
  bool IsActive() const override;
};

}  // namespace framework
