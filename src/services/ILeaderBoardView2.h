#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "services/Score2.h"

namespace services {

// Draws two leaderboards side by side: each user's pair of scores, and the player's rank.
class ILeaderBoardView2 {
 public:
  virtual ~ILeaderBoardView2() = default;

  virtual void Show(const std::string& boardId, const std::string& boardId2,
                    const std::map<std::string, Score2>& scores, const std::map<std::string, std::string>& names) = 0;
  virtual void ShowRank2(const std::string& boardId, const std::string& boardId2, const std::string& userId,
                         std::int32_t rank, std::int32_t score1, std::int32_t score2) = 0;
};

}  // namespace services
