#pragma once
#include "framework/EmptySystem.h"

namespace framework {

// The holder of the stateless systems: every caller uses these instances, made on first
// use and kept for the run.
class Systems {
 public:
  static EmptySystem& Empty();
};

}  // namespace framework
