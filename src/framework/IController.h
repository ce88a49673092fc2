#pragma once

namespace framework {

// A game controller: a script on its own scene object under the hub. When the hub wakes
// it calls LocateController on every controller it finds, so that the controller can put
// itself (and whatever it owns that others look up) into the type registry.
class IController {
 public:
  virtual ~IController() = default;
  virtual void LocateController() = 0;
};

}  // namespace framework
