#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/io/Json.h"

namespace persistence {

// One finished game on the player's list of best games: its score, the highest number it
// reached, the day it ended (local time, "YYYY-MM-DD") and its game record from the deal
// to the game over, when it has one (a game restored from an older save has none).
struct BestGame {
  // The longest record kept: thousands of moves, so that ten of them stay a small value
  // in the store. A longer game is kept without its record.
  static constexpr std::size_t kMaxRecordLength = 8192;

  std::int32_t score = 0;
  std::int32_t bestNumber = 0;
  std::string date;
  std::optional<std::string> record = std::nullopt;

  bool operator==(const BestGame&) const = default;
};

void to_json(engine::Json& json, const BestGame& game);
// Every member but the record is required: a score and a number that no game can make
// (below zero), a date not of the form YYYY-MM-DD, or a record that is not a game record
// of at most kMaxRecordLength characters raise the JSON exception, which the JSON service
// turns into nothing read.
void from_json(const engine::Json& json, BestGame& game);

}  // namespace persistence
