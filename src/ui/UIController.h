#pragma once
#include "engine/Component.h"
#include "framework/IController.h"
#include "framework/IEventAwake.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace ui {

// The main interface: labels, buttons and panels of the game screen. So far it only
// answers the refresh calls the board rules make; the panels come with the interface.
class UIController : public engine::Component,
                     public framework::IController,
                     public framework::IEventListener,
                     public framework::IEventAwake,
                     public framework::IEventStart {
 public:
  void LocateController() override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourAwake() override {}
  void BehaviourStart() override {}
  bool IsActive() const override;

  // Refreshes the best-number label; there is no label yet.
  void UpdateBestNumber() {}
  // Enables the undo button while a step can be taken back; there is no button yet.
  void UpdateUndo() {}
  // Shows the in-game screen for a new board; there is no screen yet.
  void ShowInGame() {}
  // Refreshes the star label and the break button; there is neither yet.
  void UpdateStar() {}
  // Refreshes the best-score label; there is no label yet.
  void UpdateBestScore() {}
};

}  // namespace ui
