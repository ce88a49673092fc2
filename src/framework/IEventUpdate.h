#pragma once
#include "framework/IEventBehaviour.h"

namespace framework {

// Stepped by the hub every frame with the frame's scaled length in seconds.
class IEventUpdate : public virtual IEventBehaviour {
 public:
  virtual void BehaviourUpdate(float deltaTime) = 0;
};

}  // namespace framework
