#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's "stats": {"games","bestScore","average30","streak","bestStreak",
// "topTiles":{"N":count}} as the stats card shows them (the streak as it stands today on
// the game's clock); zeros before the first game.
class StatsStateSection {
 public:
  static void Add();
  static engine::Json Build();
};

}  // namespace app
