#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "board/CalendarDay.h"
#include "server/VerifiedGame.h"

namespace server {

// Plays a game record again by the rules, as the game played it, and says what it came
// to; nothing the client claims besides the record is believed. A record is taken only
// when it is a daily board of a day open for scores (within one day of the server's
// date, which covers every time zone), with that day's settings, and a game that ended.
class RecordVerifier {
 public:
  // The game, or why the record is refused (for the 422 answer).
  static std::variant<VerifiedGame, std::string> Verify(std::string_view record, const board::CalendarDay& today);
};

}  // namespace server
