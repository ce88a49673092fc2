#pragma once
#include "framework/IEventBehaviour.h"

namespace framework {

// Stepped by the hub every fixed step with the step's length in seconds.
class IEventFixedUpdate : public virtual IEventBehaviour {
 public:
  virtual void BehaviourFixedUpdate(float deltaTime) = 0;
};

}  // namespace framework
