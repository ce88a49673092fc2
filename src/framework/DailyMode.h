#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "board/CalendarDay.h"

namespace framework {

// Whether the run plays the daily board, and of which day. A daily run deals the day's
// board (board::DailyBoard: the seed comes from the date, the settings are the day's,
// no stars at the deal) and keeps its board, record and progress under keys of its own,
// beside the classic game's, which it never touches.
class DailyMode {
 public:
  static void Play(const board::CalendarDay& day);
  // Back to the classic game (a new run starts there).
  static void Stop();
  static const std::optional<board::CalendarDay>& Day();
  static bool IsOn() { return Day().has_value(); }

  // The key a saved value of the game in play is kept under: the classic game's own, or
  // the daily game's beside it ("SaveGame" becomes "DailySaveGame").
  static std::string KeyOf(std::string_view classicKey);

  // Today on the game's clock, in local time: the day whose board --daily plays.
  static board::CalendarDay Today();
};

}  // namespace framework
