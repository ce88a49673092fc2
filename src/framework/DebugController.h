#pragma once
#include "engine/core/Component.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace engine {
class GameObject;
}

namespace framework {

// Test mode: shows the scene's test panels, keeps the log on, and on the first starts of
// the app sets the target to the configuration's test target so that it comes quickly. Outside test mode the
// log is on only in the development editor, so a device build writes nothing.
class DebugController : public engine::Component, public IController, public IEventListener, public IEventStart {
 public:
  void LocateController() override;
  void SetListenEvents(EventController& controller, const EventsList& events) override;
  void BehaviourStart() override;
  bool IsActive() const override;

  bool isTestMode() const { return m_IsTestMode; }
  void SetTestMode(bool testMode) { m_IsTestMode = testMode; }
  engine::GameObject* testGameOver() const { return m_TestGameOver; }
  void SetTestGameOver(engine::GameObject* panel) { m_TestGameOver = panel; }
  engine::GameObject* testGetTarget() const { return m_TestGetTarget; }
  void SetTestGetTarget(engine::GameObject* panel) { m_TestGetTarget = panel; }

 private:
  void UseTestTarget() const;

  bool m_IsTestMode = false;
  engine::GameObject* m_TestGameOver = nullptr;
  engine::GameObject* m_TestGetTarget = nullptr;
};

}  // namespace framework
