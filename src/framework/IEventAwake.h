#pragma once
#include "framework/IEventBehaviour.h"

namespace framework {

// Woken by the hub right after every listener has subscribed.
class IEventAwake : public virtual IEventBehaviour {
 public:
  virtual void BehaviourAwake() = 0;
};

}  // namespace framework
