#pragma once
#include <cstdint>
#include <string>

namespace board {

// One thing the player did that the rules act on, as a game record keeps it. Cells are
// [row, col] with row 0 at the bottom; only a tap and a break name one.
struct RecordAction {
  enum class Kind : std::uint8_t {
    Tap,           // a tap that merged the group under it
    Break,         // the hammer broke the tile
    Undo,          // the last merge was taken back
    TakeOffer,     // the star award of the game over was taken a second time
    DeclineOffer,  // that offer was turned down (or ran out)
  };

  Kind kind = Kind::Tap;
  std::int32_t row = 0;
  std::int32_t col = 0;

  static RecordAction Tap(std::int32_t row, std::int32_t col) { return {Kind::Tap, row, col}; }
  static RecordAction Break(std::int32_t row, std::int32_t col) { return {Kind::Break, row, col}; }
  static RecordAction Undo() { return {Kind::Undo, 0, 0}; }
  static RecordAction Offer(bool taken) { return {taken ? Kind::TakeOffer : Kind::DeclineOffer, 0, 0}; }

  // "tap 2,3", "break 0,4", "undo", "take the offer", "turn down the offer".
  std::string Describe() const;

  bool operator==(const RecordAction&) const = default;
};

}  // namespace board
