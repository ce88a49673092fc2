#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace persistence {

class IDataService;

// What the stats card shows, kept encrypted in the same store as the progress record:
// every finished game counts once, and a daily board's first finished game of its day
// keeps the streak of days in a row. A store without stats (a save from before they were
// kept) reads as no games yet.
struct PlayerStats {
  static constexpr std::string_view SAVE_STATS = "SaveStats";
  // The scores the average and the line of the card are taken over.
  static constexpr std::size_t kRecent = 30;

  std::int32_t games = 0;
  std::int32_t bestScore = 0;
  // The last kRecent scores, oldest first.
  std::vector<std::int32_t> recentScores;
  // How many games ended with each top tile.
  std::map<std::int32_t, std::int32_t> topTiles;
  std::int32_t streak = 0;
  std::int32_t bestStreak = 0;
  // The day ("YYYY-MM-DD", local) of the last daily game that counted; empty before one.
  std::string lastDailyDay;

  bool operator==(const PlayerStats&) const = default;

  void AddGame(std::int32_t score, std::int32_t topTile);
  // Counts the first finished daily game of a day for the streak; false when that day
  // has counted already (a later game of the day is practice).
  bool CountDaily(const std::string& day);
  // Whether a daily game of the day has counted.
  bool HasCounted(const std::string& day) const { return !lastDailyDay.empty() && lastDailyDay == day; }
  // The streak as it stands on a day: it lasts while the last counted day is that day or
  // the day before, and is 0 once a day has been missed.
  std::int32_t StreakOn(const std::string& today) const;
  // The average of the recent scores, rounded down; 0 before a game.
  std::int32_t Average() const;

  // The day after a "YYYY-MM-DD" day, in the same form.
  static std::string DayAfter(const std::string& day);

  static PlayerStats Load(const IDataService& data);
  // Writes the stats and flushes the store; false when the flush failed.
  bool Save(IDataService& data) const;
};

void to_json(engine::Json& json, const PlayerStats& stats);
// A count below zero, more recent scores than kept, a tile outside 1 to 999 or a day not of
// the form YYYY-MM-DD raise the JSON exception, which the JSON service turns into nothing read.
void from_json(const engine::Json& json, PlayerStats& stats);

}  // namespace persistence
