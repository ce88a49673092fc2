#pragma once
#include <cstdint>

namespace server {

// A game as the store took it: whether it is the player's game of the day on the boards
// (the first one sent for that date) or practice, and its place on the day's board (for
// practice, the place its score would have taken).
struct StoredGame {
  std::int64_t rank = 0;
  bool counted = false;
  // The same record had come before: nothing new was stored.
  bool repeated = false;
};

}  // namespace server
