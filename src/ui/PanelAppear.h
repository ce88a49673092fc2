#pragma once
#include "engine/core/Behaviour.h"
#include "engine/time/Tween.h"

namespace ui {

// Makes a panel arrive instead of blinking on: each time its object is switched on it
// grows from a little smaller with a slight overshoot, and fades in when it carries a
// canvas group; with reduced motion it only fades in. Purely a look: the panel is shown,
// and takes taps, from the first frame.
class PanelAppear : public engine::Cloneable<PanelAppear, engine::Behaviour> {
 public:
  // Scale the panel starts from; 1 fades only.
  float m_StartScale = 0.86f;
  float m_Duration = 0.22f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween m_Tween;
};

}  // namespace ui
