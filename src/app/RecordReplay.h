#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "board/RulesGame.h"

namespace app {

// --replay: plays a game record by the rules alone, as fast as they go (no window, no
// scene, no data folder), and prints where it ends.
class RecordReplay {
 public:
  // Prints the result line and answers 0, or prints "numrise: --replay FILE: why" and
  // answers 2 (a file that cannot be read, a malformed record, another rules version, an
  // action the game would not take).
  static int Run(const std::string& file);
  // The game the record's text leads to, or why none; surrounding blanks (a final line
  // break) are not part of the record.
  static std::variant<board::RulesGame, std::string> Replay(std::string_view text);
  // {"score":N,"topTile":N,"moves":N,"state":N,"board":[[...],...]}, rows bottom first.
  static std::string ResultLine(const board::RulesGame& game);
};

}  // namespace app
