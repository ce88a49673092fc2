#pragma once

namespace framework {

// The shape of a system: stateless rules over the records of the component store, one
// shared instance reached through Systems.
class EmptySystem {
 public:
  void DoSomething() const {}
};

}  // namespace framework
