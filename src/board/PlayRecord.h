#pragma once
#include <cstdint>
#include <optional>

#include "board/GameRecord.h"
#include "engine/core/RandomStream.h"

namespace board {

// The record of the game in play and the rules' random stream it draws from. Only the
// board's rules draw from `random` (the deal, the tiles that drop in, the star award);
// cosmetic effects have a stream of their own, so that every build reaches the same
// board from the same seed and actions.
struct PlayRecord {
  engine::RandomStream random;
  // The seed the next deal takes.
  std::uint64_t nextSeed = 0;
  // Empty for a game that has no record: a board restored from a save made before
  // records were kept, or one its record does not lead to.
  std::optional<GameRecord> game;
};

}  // namespace board
