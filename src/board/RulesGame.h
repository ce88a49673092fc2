#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/GameRecord.h"
#include "board/GameState.h"
#include "board/Grid.h"
#include "board/RecordAction.h"
#include "engine/core/RandomStream.h"

namespace board {

// One game by the rules alone: numbers on a grid, the score, the stars, the undo steps
// and the rules' random stream, with no scene, timing or backend. It plays a game record
// as fast as it can and ends where the live game ends after the same actions: the live
// game's controllers draw from the same stream in the same order (they share the deal,
// the new tiles and the star award with it), and the rules state after each settled move
// is what both agree on, however long the animations took.
class RulesGame {
 public:
  // The board of the record's seed, dealt; its actions are not played.
  explicit RulesGame(const GameRecord& header);

  // Plays one action: nothing when the game takes it, else why it would not (the game
  // is then as it was).
  std::optional<std::string> Apply(const RecordAction& action);
  // The game after the record's last action, or "action N (tap 2,3): why" for the first
  // action the game would not take.
  static std::variant<RulesGame, std::string> Replay(const GameRecord& record);

  // [row, col], row 0 at the bottom.
  const Grid<std::int32_t>& numbers() const { return m_Numbers; }
  std::int32_t score() const { return m_Score; }
  std::int32_t stars() const { return m_Stars; }
  // The merges made (an undo does not take one back).
  std::int32_t moves() const { return m_Moves; }
  // The highest number on the board.
  std::int32_t topTile() const;
  // PLAY while the game goes on, NONE once it is over.
  GameState state() const { return m_State; }
  // The stars the game over awarded (0 before it).
  std::int32_t starAward() const { return m_StarAward; }
  const engine::RandomStream& random() const { return m_Random; }

  // What the live game draws, in the same order, so that both deal and refill alike.
  // The numbers of a new board: exactly one size + 1, at most one of 2 .. size missing,
  // number v at most 2 * (size - v) + 2 times, the rest ones, shuffled over the cells.
  static Grid<std::int32_t> DealNumbers(std::int32_t size, engine::RandomStream& random);
  // A tile that drops in after a move, while the board's highest number is maxNumber.
  static std::int32_t NewTileNumber(std::int32_t maxNumber, engine::RandomStream& random);
  // The largest number such a tile can have.
  static std::int32_t NewTileMaxNumber(std::int32_t maxNumber);
  // The stars a game over awards, by the highest number reached.
  static std::int32_t StarAward(std::int32_t maxNumber, engine::RandomStream& random);
  // Whether two neighbouring cells hold the same number: a tap can merge something.
  static bool HasMove(const Grid<std::int32_t>& numbers);

 private:
  std::optional<std::string> Tap(std::int32_t row, std::int32_t col);
  std::optional<std::string> Break(std::int32_t row, std::int32_t col);
  std::optional<std::string> Undo();
  std::optional<std::string> AnswerOffer(bool taken);
  void UpdateMaxNumber();
  // Closes every column downward and fills the cells left open from the bottom row up.
  void Refill();
  void EndIfNoMove();
  void GameOver();
  void PushUndo();

  std::int32_t m_Size = 0;
  std::int32_t m_UndoDepth = 0;
  std::int32_t m_BreakCost = 0;
  engine::RandomStream m_Random;
  Grid<std::int32_t> m_Numbers;
  // The highest number as the live board keeps it: found again after a merge, a break
  // or an undo, not after the tiles that drop in (which may exceed it on tiny boards).
  std::int32_t m_MaxNumber = 1;
  std::int32_t m_Score = 0;
  std::int32_t m_Stars = 0;
  std::int32_t m_Moves = 0;
  std::int32_t m_StarAward = 0;
  GameState m_State = GameState::PLAY;
  // A dealt board without a move ends when it stands, unless the hammer was taken up
  // while it grew in: only a break can come first then.
  bool m_DealtWithoutMove = false;
  bool m_OfferAnswered = false;
  // A ring of the boards before the last merges; m_UndoTop is the newest.
  std::vector<Grid<std::int32_t>> m_Undo;
  // The score before each of those merges.
  std::vector<std::int32_t> m_UndoScore;
  std::int32_t m_UndoTop = 0;
  std::int32_t m_UndoCount = 0;
  // The group search's queue and marks, kept to spare a merge its allocations.
  std::vector<std::int32_t> m_Queue;
  std::vector<bool> m_InGroup;
};

}  // namespace board
