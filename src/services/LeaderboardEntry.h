#pragma once
#include <cstdint>
#include <string>

namespace services {

// One line of a leaderboard as the server ranks it.
struct LeaderboardEntry {
  std::int32_t rank = 0;
  std::string name;
  std::int32_t score = 0;
  std::int32_t topTile = 0;

  bool operator==(const LeaderboardEntry&) const = default;
};

}  // namespace services
