#pragma once
#include "framework/IEventBehaviour.h"

namespace framework {

// Started by the hub once before the first frame, in the order the hub found them.
class IEventStart : public virtual IEventBehaviour {
 public:
  virtual void BehaviourStart() = 0;
};

}  // namespace framework
