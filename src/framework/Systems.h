#pragma once
#include "framework/BoardTileSystem.h"
#include "framework/EmptySystem.h"
#include "framework/RecordSystem.h"

namespace framework {

// The holder of the stateless systems: every caller uses these instances, made on first
// use and kept for the run.
class Systems {
 public:
  static EmptySystem& Empty();
  // The board rules.
  static BoardTileSystem& BoardTile();
  // The record of the game in play and the rules' random stream.
  static RecordSystem& Record();
};

}  // namespace framework
