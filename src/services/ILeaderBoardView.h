#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace services {

// Draws one leaderboard: scores and names by user id, and the player's own rank.
class ILeaderBoardView {
 public:
  virtual ~ILeaderBoardView() = default;

  virtual void Show(const std::string& boardId, const std::map<std::string, std::int32_t>& scores,
                    const std::map<std::string, std::string>& names) = 0;
  virtual void ShowRank(const std::string& boardId, const std::string& userId, std::int32_t rank,
                        std::int32_t score) = 0;
};

}  // namespace services
