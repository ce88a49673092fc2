#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's "player": the player as the leaderboard knows them and what waits to
// be sent, {"id","name","registered","pending"}, and everyone's board of the day as the
// game has it, "today": {"status" ("noServer", "idle", "loading", "ready", "offline"),
// "day", "top": [{"rank","name","score","topTile"}...], "own": the player's line or null}.
// Null before the services are bound.
class PlayerStateSection {
 public:
  static void Add();
  static engine::Json Build();
};

}  // namespace app
