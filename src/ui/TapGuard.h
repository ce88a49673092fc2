#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/RealTimer.h"

namespace ui {

// Makes a screen deaf to taps for a moment each time it opens, so that a tap meant for
// what was there just before (the offer's "No, thanks" as its time runs out) cannot press
// the button that now sits at the same spot. It works through the screen's canvas group:
// the screen shows at once and only its buttons wait. The time is real time, so that a
// slowed game or a window at rest cannot keep the screen deaf.
class TapGuard : public engine::Behaviour {
 public:
  float m_Seconds = 0.4f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool isGuarding() const { return m_Deaf; }

 private:
  void SetDeaf(bool deaf);

  engine::RealTimer m_Timer;
  bool m_Deaf = false;
};

}  // namespace ui
