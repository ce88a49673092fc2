/*
 * Derives a day's seed and opening record from its date, and checks records and board
 * configurations against the same fixed settings.
 */
#include "board/DailyBoard.h"

#include "engine/io/Crypto.h"

namespace board {

std::uint64_t DailyBoard::Seed(const CalendarDay& day) {
  const std::string text = "numrise daily " + day.Text();
  const engine::Crypto::Sha256Digest digest = engine::Crypto::Sha256(engine::Crypto::BytesOf(text));
  std::uint64_t seed = 0;
  // Each step moves the earlier bytes up, so digest[0] ends as the top byte.
  for (std::size_t i = 0; i < 8; ++i) seed = seed << 8 | digest[i];
  return seed;
}

GameRecord DailyBoard::Header(const CalendarDay& day) {
  GameRecord header;
  header.seed = Seed(day);
  header.day = day;
  header.size = kSize;
  header.stars = kStars;
  header.undoDepth = kUndoDepth;
  header.breakCost = kBreakCost;
  return header;
}

bool DailyBoard::IsOfDay(const GameRecord& record, const CalendarDay& day) {
  const GameRecord header = Header(day);
  // A record written before daily records named their day has the day's seed instead.
  if (record.day && *record.day != day) return false;
  // The seed is compared even when the day matches, so a record naming the right day with another
  // seed is refused. The actions are not looked at.
  return record.version == header.version && record.seed == header.seed && record.size == header.size &&
         record.stars == header.stars && record.undoDepth == header.undoDepth && record.breakCost == header.breakCost;
}

// The starting stars are not part of BoardData, so they are not compared here.
bool DailyBoard::Fits(const BoardData& data) {
  return data.size == kSize && data.undoMax == kUndoDepth && data.starSkillBreakRequire == kBreakCost;
}

}  // namespace board
