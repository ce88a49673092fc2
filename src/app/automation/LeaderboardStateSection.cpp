/*
 * Registers a dump section that loads the best games from the secure data service at each dump, so
 * it shows what is stored and not what a screen displays. Without that service the list is empty.
 */
#include "app/automation/LeaderboardStateSection.h"

#include "app/automation/StateDump.h"
#include "persistence/BestGames.h"
#include "services/ServicesManager.h"

namespace app {

void LeaderboardStateSection::Add() { StateDump::AddSection("leaderboard", Build); }

engine::Json LeaderboardStateSection::Build() {
  engine::Json list = engine::Json::array();
  const persistence::IDataService* data = services::ServicesManager::DataSecure();
  if (!data) return list;
  const persistence::BestGames stored = persistence::BestGames::Load(*data);
  for (const persistence::BestGame& game : stored.games()) list.push_back(game);
  return list;
}

}  // namespace app
