#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "persistence/BestGame.h"

namespace persistence {

class IDataService;

// The player's best games, best first, at most kLimit of them, kept encrypted in the same
// store as the progress record. A higher score is better; between equal scores the higher
// number, and between games equal in both the one that came first keeps its place.
class BestGames {
 public:
  static constexpr std::string_view SAVE_BEST_GAMES = "SaveBestGames";
  static constexpr std::size_t kLimit = 10;

  const std::vector<BestGame>& games() const { return m_Games; }

  // Puts a finished game in its place; false when it is not good enough for the list.
  bool Add(const BestGame& game);

  // The stored list; an empty one when nothing usable is stored. A stored list longer
  // than the limit or out of order is read as its best kLimit games, in order.
  static BestGames Load(const IDataService& data);
  // Writes the list and flushes the store; false when the flush failed.
  bool Save(IDataService& data) const;

 private:
  std::vector<BestGame> m_Games;
};

}  // namespace persistence
