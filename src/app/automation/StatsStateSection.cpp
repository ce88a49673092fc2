/*
 * Builds the stats section from the live StatsController when there is one, else from the secure
 * store. With neither, the default PlayerStats is reported, so the members are present in all
 * cases.
 */
#include "app/automation/StatsStateSection.h"

#include <string>

#include "app/automation/StateDump.h"
#include "framework/Controllers.h"
#include "persistence/PlayerStats.h"
#include "services/ServicesManager.h"
#include "ui/StatsController.h"

namespace app {

void StatsStateSection::Add() { StateDump::AddSection("stats", Build); }

engine::Json StatsStateSection::Build() {
  // The game scene's own copy; before it runs, what the store holds.
  persistence::PlayerStats stats;
  // The controller comes first because its copy is the one the running scene uses.
  if (const auto* controller = framework::Controllers::Get<ui::StatsController>())
    stats = controller->stats();
  else if (const persistence::IDataService* data = services::ServicesManager::DataSecure())
    stats = persistence::PlayerStats::Load(*data);
  engine::Json section = engine::Json::object();
  section["games"] = stats.games;
  section["bestScore"] = stats.bestScore;
  section["average30"] = stats.Average();
  section["streak"] = stats.StreakOn(ui::StatsController::Today());
  section["bestStreak"] = stats.bestStreak;
  engine::Json tiles = engine::Json::object();
  // JSON keys are text, so the tile number is converted: tile 7 reached 3 times gives "7":3.
  for (const auto& [tile, count] : stats.topTiles) tiles[std::to_string(tile)] = count;
  section["topTiles"] = tiles;
  return section;
}

}  // namespace app
