#pragma once
#include <cstdint>
#include <string>

namespace board {

// One line of a leaderboard, as the server ranks it and the game shows it. The numbers
// are as wide as the server's store counts them.
struct LeaderboardEntry {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  std::int64_t topTile = 0;

  bool operator==(const LeaderboardEntry&) const = default;
};

}  // namespace board
