#pragma once
#include "engine/core/Component.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace ui {

// Fits the layout to the screen when the scene starts: every PotraitUI first, then every
// SquareBoxUI, whose squares are taken from rectangles the first pass may have changed.
class AutoFixUIController : public engine::Component,
                            public framework::IController,
                            public framework::IEventListener,
                            public framework::IEventStart {
 public:
  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController&, const framework::EventsList&) override {}
  void BehaviourStart() override;
};

}  // namespace ui
