/*
 * Keeps the best games sorted, best first, and cut to kLimit. Add finds its place by binary search
 * and so depends on that order, which Load restores after reading. Add changes only the list in
 * memory until Save.
 */
#include "persistence/BestGames.h"

#include <algorithm>
#include <optional>
#include <string>

#include "persistence/IDataService.h"

namespace persistence {
namespace {

// Equal games give false both ways, the strict order that the sort and search require.
bool IsBetter(const BestGame& a, const BestGame& b) {
  if (a.score != b.score) return a.score > b.score;
  return a.bestNumber > b.bestNumber;
}

}  // namespace

bool BestGames::Add(const BestGame& game) {
  // After every game at least as good, so that an earlier equal game keeps its place.
  const auto place = std::upper_bound(m_Games.begin(), m_Games.end(), game,
                                      [](const BestGame& a, const BestGame& b) { return IsBetter(a, b); });
  // Were kLimit 3 with scores 90, 70, 50, a 60 would go in at index 2 and push out the 50, while a
  // 40 would land at 3 and be refused.
  if (static_cast<std::size_t>(place - m_Games.begin()) >= kLimit) return false;
  m_Games.insert(place, game);
  if (m_Games.size() > kLimit) m_Games.resize(kLimit);
  return true;
}

BestGames BestGames::Load(const IDataService& data) {
  BestGames list;
  const std::optional<std::vector<BestGame>> stored =
      data.GetObject<std::vector<BestGame>>(std::string(SAVE_BEST_GAMES));
  if (!stored) return list;
  list.m_Games = *stored;
  std::stable_sort(list.m_Games.begin(), list.m_Games.end(), IsBetter);
  if (list.m_Games.size() > kLimit) list.m_Games.resize(kLimit);
  return list;
}

bool BestGames::Save(IDataService& data) const {
  data.SetObject(std::string(SAVE_BEST_GAMES), m_Games);
  return data.Save();
}

}  // namespace persistence
