/*
 * Puts an action into words, which RulesGame::Replay sets into its message for a refused action; a
 * value outside the enum still gets a text.
 */
#include "board/RecordAction.h"

namespace board {

std::string RecordAction::Describe() const {
  const std::string cell = std::to_string(row) + "," + std::to_string(col);
  switch (kind) {
    case Kind::Tap:
      return "tap " + cell;
    case Kind::Break:
      return "break " + cell;
    case Kind::Undo:
      return "undo";
    case Kind::TakeOffer:
      return "take the offer";
    case Kind::DeclineOffer:
      return "turn down the offer";
  }
  return "an unknown action";
}

}  // namespace board
