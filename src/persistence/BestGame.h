#pragma once
#include <cstdint>
#include <string>

#include "engine/io/Json.h"

namespace persistence {

// One finished game on the player's list of best games: its score, the highest number it
// reached and the day it ended (local time, "YYYY-MM-DD").
struct BestGame {
  std::int32_t score = 0;
  std::int32_t bestNumber = 0;
  std::string date;

  bool operator==(const BestGame&) const = default;
};

void to_json(engine::Json& json, const BestGame& game);
// Every member is required: a score and a number that no game can make (below zero) or a
// date not of the form YYYY-MM-DD raise the JSON exception, which the JSON service turns
// into nothing read.
void from_json(const engine::Json& json, BestGame& game);

}  // namespace persistence
