#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/Grid.h"
#include "board/RecordAction.h"
#include "engine/core/RandomStream.h"

namespace board {
struct BoardData;
}

namespace framework {

// Keeps the record of the game in play (Components::Record): a deal starts it with the
// next seed, every action the rules take is added to it, and a board restored from a
// save goes on with the saved record when that record replays to it. The one instance is
// framework::Systems::Record().
class RecordSystem {
 public:
  // The stream the board's rules draw from; nothing else may draw from it.
  engine::RandomStream& Random() const;

  // The seed of the next deal (the command line's --seed, else the clock).
  void SetNextSeed(std::uint64_t seed) const;
  // The seed of the game after one dealt from seed: the first output of SplitMix64
  // started at seed, so that a run from --seed S deals S, then SeedAfter(S), ...
  static std::uint64_t SeedAfter(std::uint64_t seed);

  // A new deal: the record starts with the next seed, the board's settings and the stars
  // the player has, and the rules' stream is seeded with it. A daily run deals the day's
  // board instead (board::DailyBoard), with the day's settings and no stars.
  void BeginGame(const board::BoardData& boardData, std::int32_t stars) const;
  // A board restored from a save: when the saved record replays to this board, score and
  // star count, the game goes on with it and with the stream where the replay left it;
  // otherwise (no record, another version, another board) the game has no record, the
  // stream takes the next seed, and one log line says why. True when the record was kept.
  bool ResumeGame(const std::optional<std::string>& saved, const board::Grid<std::int32_t>& numbers, std::int32_t score,
                  std::int32_t stars) const;
  // An action the rules took; nothing for a game without a record.
  void Add(const board::RecordAction& action) const;

  // The record's text so far; empty for a game without a record.
  std::optional<std::string> Text() const;
};

}  // namespace framework
