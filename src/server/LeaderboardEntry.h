#pragma once
#include <cstdint>
#include <string>

namespace server {

// One line of a leaderboard as the API shows it.
struct LeaderboardEntry {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  std::int64_t topTile = 0;

  bool operator==(const LeaderboardEntry&) const = default;
};

}  // namespace server
