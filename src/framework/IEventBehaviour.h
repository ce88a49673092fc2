#pragma once

namespace framework {

// What every lifecycle step asks before it calls a controller: whether the controller's
// own scene object is switched on (its own flag, not its parents').
class IEventBehaviour {
 public:
  virtual ~IEventBehaviour() = default;
  virtual bool IsActive() const = 0;
};

}  // namespace framework
