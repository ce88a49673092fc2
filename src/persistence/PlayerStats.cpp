/*
 * Keeps totals of finished games and the streak of daily games, and stores them through the data
 * service as one JSON object. AddGame and CountDaily change the fields in memory only; nothing
 * reaches the store until Save. CountDaily and StreakOn both ask DayAfter whether two days adjoin.
 * On the way back, from_json checks shapes through ReadMember and then ranges, throwing at the
 * first fault, and Load puts empty stats in place of a record it did not get.
 */
#include "persistence/PlayerStats.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <numeric>
#include <optional>

#include "board/Tile.h"
#include "engine/core/SaturatingSum.h"
#include "engine/time/Clock.h"
#include "persistence/IDataService.h"
#include "persistence/JsonShape.h"

namespace persistence {
namespace {

// Throws, so the code after a call runs only for a record that passed the check. The exception
// shares its base class with the type_error of ReadMember, so one handler can take both.
void Refuse(const engine::Json& json, const std::string& why) {
  throw engine::Json::other_error::create(501, "the stats " + why, &json);
}

// Checks the form alone: ten characters, hyphens at positions 4 and 7, digits elsewhere. Whether
// the calendar has such a day is not asked.
bool IsDay(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 4 || i == 7) continue;
    // std::isdigit is defined for unsigned char values and EOF; a plain char may be negative for
    // text outside ASCII, hence the cast.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace

void PlayerStats::AddGame(std::int32_t score, std::int32_t topTile) {
  games = engine::SaturatingSum(games, 1);
  bestScore = std::max(bestScore, score);
  recentScores.push_back(score);
  // The 31st score pushes out the one at the front, the oldest. This keeps the list within
  // kRecent, beyond which from_json would refuse the whole record.
  if (recentScores.size() > kRecent) recentScores.erase(recentScores.begin());
  // Clamping keeps the key in the range from_json accepts, so a top tile of 0 is counted under 1.
  // A tile seen for the first time starts from a count of 0.
  std::int32_t& count = topTiles[std::clamp(topTile, 1, board::kMaxTileNumber)];
  count = engine::SaturatingSum(count, 1);
}

bool PlayerStats::CountDaily(const std::string& day) {
  if (HasCounted(day)) return false;
  // With "2024-02-28" counted last and a streak of 4, "2024-02-29" makes it 5, while "2024-03-02"
  // starts again at 1.
  const bool inARow = !lastDailyDay.empty() && DayAfter(lastDailyDay) == day;
  streak = inARow ? engine::SaturatingSum(streak, 1) : 1;
  bestStreak = std::max(bestStreak, streak);
  lastDailyDay = day;
  return true;
}

std::int32_t PlayerStats::StreakOn(const std::string& today) const {
  if (lastDailyDay.empty()) return 0;
  // A missed day changes only what is reported; the streak field keeps its old number until
  // CountDaily restarts it.
  return lastDailyDay == today || DayAfter(lastDailyDay) == today ? streak : 0;
}

std::int32_t PlayerStats::Average() const {
  if (recentScores.empty()) return 0;
  // The sum is taken in 64 bits, since two scores near the 32-bit limit would already overflow a
  // 32-bit total.
  const std::int64_t sum = std::accumulate(recentScores.begin(), recentScores.end(), std::int64_t{0});
  return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(recentScores.size()));
}

std::string PlayerStats::DayAfter(const std::string& day) {
  int year = 0, month = 0, date = 0;
  if (std::sscanf(day.c_str(), "%4d-%2d-%2d", &year, &month, &date) != 3) return {};
  // Noon, so that a change of daylight saving time never moves the date.
  const std::tm next = engine::Clock::ToLocal(engine::Clock::FromLocal(year, month, date + 1, 12, 0, 0));
  char text[40];
  // The remainder holds a year past 9999 to four digits, so that the text keeps the ten characters
  // IsDay asks for.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", (next.tm_year + 1900) % 10000, next.tm_mon + 1, next.tm_mday);
  return text;
}

PlayerStats PlayerStats::Load(const IDataService& data) {
  return data.GetObject<PlayerStats>(std::string(SAVE_STATS)).value_or(PlayerStats{});
}

bool PlayerStats::Save(IDataService& data) const {
  data.SetObject(std::string(SAVE_STATS), *this);
  return data.Save();
}

void to_json(engine::Json& json, const PlayerStats& stats) {
  json = engine::Json::object();
  json["games"] = stats.games;
  json["bestScore"] = stats.bestScore;
  json["recentScores"] = stats.recentScores;
  engine::Json tiles = engine::Json::object();
  // JSON object keys are text, so the tile number is written in decimal and from_json parses it
  // back.
  for (const auto& [tile, count] : stats.topTiles) tiles[std::to_string(tile)] = count;
  json["topTiles"] = tiles;
  json["streak"] = stats.streak;
  json["bestStreak"] = stats.bestStreak;
  json["lastDailyDay"] = stats.lastDailyDay;
}

void from_json(const engine::Json& json, PlayerStats& stats) {
  if (!json.is_object()) Refuse(json, "must be an object");
  ReadMember(json, "games", stats.games);
  ReadMember(json, "bestScore", stats.bestScore);
  ReadMember(json, "recentScores", stats.recentScores);
  ReadMember(json, "streak", stats.streak);
  ReadMember(json, "bestStreak", stats.bestStreak);
  ReadMember(json, "lastDailyDay", stats.lastDailyDay);
  if (stats.games < 0 || stats.bestScore < 0 || stats.streak < 0 || stats.bestStreak < 0)
    Refuse(json, "have a count below zero");
  if (stats.recentScores.size() > PlayerStats::kRecent) Refuse(json, "keep more recent scores than they may");
  if (std::any_of(stats.recentScores.begin(), stats.recentScores.end(), [](std::int32_t s) { return s < 0; }))
    Refuse(json, "have a score below zero");
  if (!stats.lastDailyDay.empty() && !IsDay(stats.lastDailyDay)) Refuse(json, "have a day not of the form YYYY-MM-DD");
  const engine::Json& tiles = json.at("topTiles");
  if (!tiles.is_object()) Refuse(json, "have top tiles that are not an object");
  // The loop below adds tile by tile, so counts already in the target would otherwise mix with the
  // loaded ones.
  stats.topTiles.clear();
  for (const auto& [key, value] : tiles.items()) {
    std::int32_t count = 0;
    if (!JsonShape<std::int32_t>::Fits(value)) Refuse(json, "have a top tile count that is not a number");
    value.get_to(count);
    std::size_t used = 0;
    int tile = 0;
    try {
      tile = std::stoi(key, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // A key must be a number to its last character: "12x" parses as 12 with 2 of 3 characters used
    // and is refused. An empty key has matching lengths of 0, but its tile of 0 fails the range.
    if (used != key.size() || tile < 1 || tile > board::kMaxTileNumber || count < 0)
      Refuse(json, "have a top tile outside 1 to 999");
    stats.topTiles[tile] = count;
  }
}

}  // namespace persistence
