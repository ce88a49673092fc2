#pragma once
#include "engine/core/Component.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace engine {
class TextLabel;
}

namespace app {

// The first controller of the game: counts the taps on the demo button, which reach it
// as events through the hub, and shows the count on a label.
class DemoController : public engine::Component,
                       public framework::IController,
                       public framework::IEventListener,
                       public framework::IEventStart {
 public:
  void LocateController() override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourStart() override;
  bool IsActive() const override;

  void SetLabel(engine::TextLabel* label) { m_Label = label; }
  int taps() const { return m_Taps; }

 private:
  void ShowTaps();

  engine::TextLabel* m_Label = nullptr;
  int m_Taps = 0;
};

}  // namespace app
