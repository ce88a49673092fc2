#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's "leaderboard": the best games as the store holds them, best first,
// each {"score","bestNumber","date"}; an empty list when none is stored or the stored
// value fails its checks.
class LeaderboardStateSection {
 public:
  static void Add();
  static engine::Json Build();
};

}  // namespace app
