/*
 * Holds each system in a function-local static, so construction is thread-safe and needs no
 * start-up order.
 */
#include "framework/Systems.h"

namespace framework {

EmptySystem& Systems::Empty() {
  static EmptySystem system;
  return system;
}

BoardTileSystem& Systems::BoardTile() {
  static BoardTileSystem system;
  return system;
}

RecordSystem& Systems::Record() {
  static RecordSystem system;
  return system;
}

}  // namespace framework
