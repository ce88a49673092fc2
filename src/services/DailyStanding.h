#pragma once
#include <optional>
#include <string>
#include <vector>

#include "board/LeaderboardEntry.h"

namespace services {

// Everyone's board of one day as far as the game knows it: the top games and the
// player's own line, or why there is nothing to show.
struct DailyStanding {
  enum class Status {
    // No leaderboard server is set for this build.
    NoServer,
    // Nothing asked yet.
    Idle,
    Loading,
    Ready,
    // The server did not answer, or answered that it cannot serve now.
    Offline,
  };

  Status status = Status::Idle;
  std::string day;
  std::vector<board::LeaderboardEntry> top;
  // The player's own line; none before the player's first counted game of the day.
  std::optional<board::LeaderboardEntry> own;
};

}  // namespace services
