#include "framework/Systems.h"

namespace framework {

EmptySystem& Systems::Empty() {
  static EmptySystem system;
  return system;
}

}  // namespace framework
