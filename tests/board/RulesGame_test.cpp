/*
 * Drives the rules of the game without any scene, from a record's header through single actions to
 * a full replay. A header fixes the deal, each Apply either takes an action and returns nothing or
 * refuses it with a reason, and Replay runs a record's whole action list and gives back the
 * finished game or the first refusal. The tests pick their taps by searching the current board for
 * equal neighbours, so they do not depend on where a seed places its tiles. The golden deals are
 * the exception, as they compare whole boards with a stored file.
 */
#include "board/RulesGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>

#include "engine/io/Json.h"

namespace {

using board::GameRecord;
using board::GameState;
using board::RecordAction;
using board::RulesGame;
using Cell = std::pair<std::int32_t, std::int32_t>;

GameRecord Header(std::uint64_t seed, std::int32_t stars = 0, std::int32_t size = 5) {
  // Undo depth and break price keep the record's defaults; tests that need another undo depth set
  // it on the returned header.
  GameRecord record;
  record.seed = seed;
  record.size = size;
  record.stars = stars;
  return record;
}

// The first cell, row by row from the bottom, with (or without) an equal neighbour.
std::optional<Cell> FindCell(const board::Grid<std::int32_t>& numbers, bool paired) {
  for (std::int32_t r = 0; r < numbers.rows(); ++r) {
    for (std::int32_t c = 0; c < numbers.cols(); ++c) {
      const std::int32_t n = numbers(r, c);
      // Contains comes first in each pair because a cell on the edge has neighbours off the grid.
      const bool hasPair = (numbers.Contains(r + 1, c) && numbers(r + 1, c) == n) ||
                           (numbers.Contains(r - 1, c) && numbers(r - 1, c) == n) ||
                           (numbers.Contains(r, c + 1) && numbers(r, c + 1) == n) ||
                           (numbers.Contains(r, c - 1) && numbers(r, c - 1) == n);
      // One comparison serves both searches: with paired false it stops at the first cell that no
      // tap could merge.
      if (hasPair == paired) return Cell{r, c};
    }
  }
  return std::nullopt;
}

// Merges the first group found until the game is over; the taps are added to record.
void PlayToTheEnd(RulesGame& game, GameRecord& record) {
  while (game.state() == GameState::PLAY) {
    const std::optional<Cell> cell = FindCell(game.numbers(), true);
    // A failed ASSERT returns from this helper, which also ends the loop when a board in play
    // offers no merge.
    ASSERT_TRUE(cell.has_value()) << "a board without a move is still in play";
    const RecordAction tap = RecordAction::Tap(cell->first, cell->second);
    ASSERT_EQ(game.Apply(tap), std::nullopt);
    record.actions.push_back(tap);
  }
}

// Boards dealt from seeds, as every build must deal them.
TEST(RulesGameDeal, SeedsDealTheirGoldenBoards) {
  std::ifstream in(std::string(NUMRISE_TEST_DIR) + "/board/golden_deals.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<engine::Json> golden = engine::JsonParse(text.str());
  // An empty object is refused as well, since the loop below would then pass without comparing a
  // single board.
  ASSERT_TRUE(golden && golden->is_object() && !golden->empty()) << "tests/board/golden_deals.json";
  for (const auto& [seed, rows] : golden->items()) {
    // The keys are seeds written in decimal and may use the full unsigned 64-bit range.
    const RulesGame game(Header(std::stoull(seed)));
    engine::Json dealt = engine::Json::array();
    for (std::int32_t r = 0; r < 5; ++r) {
      engine::Json row = engine::Json::array();
      for (std::int32_t c = 0; c < 5; ++c) row.push_back(game.numbers()(r, c));
      dealt.push_back(row);
    }
    EXPECT_EQ(dealt, rows) << "seed " << seed;
  }
}

TEST(RulesGameActions, ActionsTheGameWouldNotTakeAreRefusedAndChangeNothing) {
  RulesGame game(Header(3, 40));
  // The random state is part of the snapshot: a refused action that drew a number would leave the
  // board alone and still change every later drop.
  const auto before = [&game] { return std::tuple(game.numbers(), game.score(), game.stars(), game.random()); };
  const std::optional<Cell> lone = FindCell(game.numbers(), false);
  ASSERT_TRUE(lone.has_value());
  struct Case {
    RecordAction action;
    const char* says;
  };
  const Case cases[] = {
      {RecordAction::Tap(lone->first, lone->second), "has no equal neighbour to merge with"},
      {RecordAction::Tap(5, 0), "the cell 5,0 is off the board"},
      {RecordAction::Break(0, -1), "the cell 0,-1 is off the board"},
      {RecordAction::Undo(), "no merge to take back"},
      {RecordAction::Offer(true), "the game is not over"},
      {RecordAction::Offer(false), "the game is not over"},
  };
  // Taken once before the loop, so a change that slips in with one case also shows in the cases
  // after it.
  const auto start = before();
  for (const Case& c : cases) {
    const std::optional<std::string> refused = game.Apply(c.action);
    ASSERT_TRUE(refused.has_value()) << c.action.Describe();
    EXPECT_NE(refused->find(c.says), std::string::npos) << c.action.Describe() << ": " << *refused;
    EXPECT_EQ(before(), start) << c.action.Describe();
  }

  // Stars for one break, not for two.
  EXPECT_EQ(game.Apply(RecordAction::Break(0, 0)), std::nullopt);
  // 40 stars less the price of 30 leaves 10, too few for the second break.
  EXPECT_EQ(game.stars(), 10);
  EXPECT_EQ(game.Apply(RecordAction::Break(0, 0)), "10 stars, and a break costs 30");
}

TEST(RulesGameActions, AnUndoGivesTheBoardBeforeTheMergeBackAsFarAsTheHistoryGoes) {
  GameRecord header = Header(3);
  header.undoDepth = 2;
  RulesGame game(header);
  // boards[i] is the board after i merges, with the deal at index 0.
  std::vector<board::Grid<std::int32_t>> boards{game.numbers()};
  for (int i = 0; i < 3; ++i) {
    const std::optional<Cell> cell = FindCell(game.numbers(), true);
    ASSERT_TRUE(cell.has_value());
    ASSERT_EQ(game.Apply(RecordAction::Tap(cell->first, cell->second)), std::nullopt);
    boards.push_back(game.numbers());
  }
  EXPECT_EQ(game.moves(), 3);
  ASSERT_EQ(game.Apply(RecordAction::Undo()), std::nullopt);
  // Three merges saved boards 0, 1 and 2, but a depth of two keeps only the newest two, so the
  // undos give back 2, then 1, and board 0 is lost.
  EXPECT_EQ(game.numbers(), boards[2]);
  ASSERT_EQ(game.Apply(RecordAction::Undo()), std::nullopt);
  EXPECT_EQ(game.numbers(), boards[1]);
  EXPECT_EQ(game.Apply(RecordAction::Undo()), "no merge to take back") << "the history holds two steps";
  EXPECT_EQ(game.moves(), 3) << "an undo takes no merge off the count";
}

TEST(RulesGameActions, TheGameOverAwardsStarsAndTakesOnlyOneAnswerToTheOffer) {
  GameRecord record = Header(7, 5);
  RulesGame game(record);
  // The taps go into the record as well, which lets the replay below repeat this very game.
  PlayToTheEnd(game, record);
  EXPECT_EQ(game.state(), GameState::NONE);
  EXPECT_FALSE(RulesGame::HasMove(game.numbers()));
  EXPECT_GE(game.starAward(), 10);
  // Play used taps alone, so the 5 starting stars were untouched when the award came.
  EXPECT_EQ(game.stars(), 5 + game.starAward());
  EXPECT_EQ(game.Apply(RecordAction::Tap(0, 0)), "the game is over");
  EXPECT_EQ(game.Apply(RecordAction::Break(0, 0)), "the game is over");
  EXPECT_EQ(game.Apply(RecordAction::Undo()), "the game is over");
  EXPECT_EQ(game.Apply(RecordAction::Offer(true)), std::nullopt);
  // Taking the offer pays the award a second time; it does not double the stars held before.
  EXPECT_EQ(game.stars(), 5 + 2 * game.starAward());
  EXPECT_EQ(game.Apply(RecordAction::Offer(false)), "the offer was answered already");

  // The record of that game replays to it, and names the first action it would not take.
  record.actions.push_back(RecordAction::Offer(true));
  const auto replayed = RulesGame::Replay(record);
  ASSERT_TRUE(std::holds_alternative<RulesGame>(replayed)) << std::get<std::string>(replayed);
  EXPECT_EQ(std::get<RulesGame>(replayed).numbers(), game.numbers());
  EXPECT_EQ(std::get<RulesGame>(replayed).stars(), game.stars());
  record.actions.push_back(RecordAction::Offer(false));
  const auto refused = RulesGame::Replay(record);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  // Actions are counted from 1 in the message, so the number of the last one equals the size of
  // the list.
  EXPECT_EQ(std::get<std::string>(refused), "action " + std::to_string(record.actions.size()) +
                                                " (turn down the offer): the offer was answered already");
}

TEST(RulesGameActions, ABoardDealtWithoutAMoveEndsUnlessTheHammerComesFirst) {
  // One cell never has a neighbour.
  const auto ended = RulesGame::Replay(Header(1, 30, 1));
  ASSERT_TRUE(std::holds_alternative<RulesGame>(ended));
  EXPECT_EQ(std::get<RulesGame>(ended).state(), GameState::NONE);
  EXPECT_EQ(std::get<RulesGame>(ended).numbers().cells(), std::vector<std::int32_t>{2});

  GameRecord tapped = Header(1, 30, 1);
  tapped.actions = {RecordAction::Tap(0, 0)};
  // The replay ends the dead board before the first action, so the tap meets a finished game and
  // not a missing neighbour.
  EXPECT_EQ(std::get<std::string>(RulesGame::Replay(tapped)), "action 1 (tap 0,0): the game is over");

  // The hammer taken up while the board grew in breaks the one tile; the tile that drops
  // in has no neighbour either.
  GameRecord broken = Header(1, 30, 1);
  broken.actions = {RecordAction::Break(0, 0)};
  const auto after = RulesGame::Replay(broken);
  ASSERT_TRUE(std::holds_alternative<RulesGame>(after)) << std::get<std::string>(after);
  EXPECT_EQ(std::get<RulesGame>(after).state(), GameState::NONE);
  // The break spends all 30 starting stars, so what is left is exactly the award of the game over
  // that follows.
  EXPECT_EQ(std::get<RulesGame>(after).stars(), std::get<RulesGame>(after).starAward());
}

}  // namespace
