#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "board/Board.h"
#include "board/Tile.h"
#include "engine/core/Debug.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/RunState.h"
#include "framework/Systems.h"

namespace {

using framework::Components;

// The history only reads the numbers of the board's cells, so the board here is a grid
// of plain tile records; a board is named by the number all of its tiles carry.
class UndoHistoryTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kSize = 3;

  void SetUp() override {
    framework::RunState::Reset();
    Components::GameBoard.size = kSize;
    Components::GameBoard.tiles.Resize(kSize, kSize);
    for (std::int32_t row = 0; row < kSize; ++row)
      for (std::int32_t col = 0; col < kSize; ++col)
        Components::GameBoard.tiles(row, col) = &m_Tiles[static_cast<std::size_t>(row * kSize + col)];
    Components::GameBoard.InitUndo(3, kSize);
  }
  void TearDown() override { framework::RunState::Reset(); }

  static framework::BoardTileSystem& System() { return framework::Systems::BoardTile(); }

  // Every tile gets `number`, and the cell [row, col] gets number * 100 + row * 10 + col,
  // so a step mixed from two boards or with cells swapped shows.
  void ShowBoard(std::int32_t number) {
    for (std::int32_t row = 0; row < kSize; ++row)
      for (std::int32_t col = 0; col < kSize; ++col)
        Components::GameBoard.tiles(row, col)->number = number * 100 + row * 10 + col;
  }
  static bool IsBoard(const board::Grid<std::int32_t>& numbers, std::int32_t number) {
    for (std::int32_t row = 0; row < kSize; ++row)
      for (std::int32_t col = 0; col < kSize; ++col)
        if (numbers(row, col) != number * 100 + row * 10 + col) return false;
    return true;
  }
  // The points and records that go with the board, each its own, so that a step whose
  // points moved apart from its grid shows too.
  static void ShowPoints(std::int32_t number) {
    board::Game& game = Components::GameData;
    game.score = number * 10;
    game.bestScore = number * 10 + 1;
    game.bestNumber = number + 20;
    game.isNewBest = number % 2 == 1;
  }
  static bool HasPoints(const board::Undo& step, std::int32_t number) {
    return step.score == number * 10 && step.bestScore == number * 10 + 1 && step.bestNumber == number + 20 &&
           step.isNewBest == (number % 2 == 1);
  }
  void Save(std::int32_t number) {
    ShowBoard(number);
    ShowPoints(number);
    System().SaveToUndo();
  }
  // The board a step shows, by its grid and its points (0 when mixed).
  static std::int32_t StepBoard(const board::Undo& step) {
    const std::int32_t board = step.numbers(0, 0) / 100;
    return IsBoard(step.numbers, board) && HasPoints(step, board) ? board : 0;
  }
  // The steps held, newest first.
  static std::vector<std::int32_t> Steps() {
    std::vector<std::int32_t> steps;
    for (std::int32_t i = 0; i < Components::GameBoard.undoCount; ++i)
      steps.push_back(StepBoard(Components::GameBoard.undo[static_cast<std::size_t>(i)]));
    return steps;
  }

  std::array<board::Tile, kSize * kSize> m_Tiles;
};

constexpr std::int32_t W = 1, X = 2, Y = 3, Z = 4;

TEST_F(UndoHistoryTest, KeepsTheNewestStepsUpToItsCapacity) {
  EXPECT_FALSE(System().IsHaveSavedUndo());
  for (const std::int32_t board : {W, X, Y, Z}) Save(board);
  EXPECT_EQ(Components::GameBoard.undoCount, 3);
  EXPECT_EQ(Steps(), (std::vector<std::int32_t>{Z, Y, X})) << "W is the step the full history lost";
}

// A step keeps the score, the best score, the best number and the new-best flag of its
// board through every shift of the history.
TEST_F(UndoHistoryTest, LoadsTakeTheNewestStepOffFirst) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> script;  // a board saves it; 0 loads and expects the next entry
    std::vector<std::int32_t> loaded;
    std::vector<std::int32_t> left;
  };
  const Case cases[] = {
      {"save W, load", {W, 0}, {W}, {}},
      {"save W, X, load, load", {W, X, 0, 0}, {X, W}, {}},
      {"save W, X, load, save Y", {W, X, 0, Y}, {X}, {Y, W}},
      {"full history, then three loads", {W, X, Y, Z, 0, 0, 0}, {Z, Y, X}, {}},
      {"save after loads reuses the freed places", {W, X, Y, 0, 0, Z}, {Y, X}, {Z, W}},
  };
  for (const Case& c : cases) {
    SetUp();
    std::vector<std::int32_t> loaded;
    for (const std::int32_t step : c.script) {
      if (step != 0) {
        Save(step);
        continue;
      }
      const board::Grid<std::int32_t>& numbers = System().LoadFromUndo();
      EXPECT_EQ(&numbers, &Components::GameBoard.tempUndo.numbers) << c.what << ": the board's own grid";
      loaded.push_back(StepBoard(Components::GameBoard.tempUndo));
    }
    EXPECT_EQ(loaded, c.loaded) << c.what;
    EXPECT_EQ(Steps(), c.left) << c.what;
    EXPECT_EQ(System().IsHaveSavedUndo(), !c.left.empty()) << c.what;
  }
}

TEST_F(UndoHistoryTest, StepsAreCopiedIntoGridsMadeOnce) {
  std::vector<const std::int32_t*> grids;
  for (const board::Undo& step : Components::GameBoard.undo) grids.push_back(step.numbers.data());
  const std::int32_t* const temp = Components::GameBoard.tempUndo.numbers.data();

  for (const std::int32_t board : {W, X, Y, Z, W}) Save(board);
  System().LoadFromUndo();
  for (std::size_t i = 0; i < grids.size(); ++i) EXPECT_EQ(Components::GameBoard.undo[i].numbers.data(), grids[i]);
  EXPECT_EQ(Components::GameBoard.tempUndo.numbers.data(), temp);

  // A new board with the same capacity keeps the grids and empties the history.
  Components::GameBoard.InitUndo(3, kSize);
  EXPECT_EQ(Components::GameBoard.undoCount, 0);
  EXPECT_FALSE(System().IsHaveSavedUndo());
  for (std::size_t i = 0; i < grids.size(); ++i) EXPECT_EQ(Components::GameBoard.undo[i].numbers.data(), grids[i]);

  // Another capacity makes new storage of the board's size.
  Components::GameBoard.InitUndo(5, kSize);
  ASSERT_EQ(Components::GameBoard.undo.size(), 5u);
  for (const board::Undo& step : Components::GameBoard.undo) {
    EXPECT_EQ(step.numbers.rows(), kSize);
    EXPECT_EQ(step.numbers.cols(), kSize);
  }
}

TEST_F(UndoHistoryTest, MisuseIsLoggedAndChangesNothing) {
  Save(W);
  System().LoadFromUndo();
  engine::Debug::ClearHistory();
  const board::Grid<std::int32_t>& again = System().LoadFromUndo();
  EXPECT_EQ(Components::GameBoard.undoCount, 0);
  EXPECT_TRUE(IsBoard(again, W)) << "an empty history returns the last step loaded";
  EXPECT_EQ(engine::Debug::History().size(), 1u);

  // A board size change remakes the kept grids instead of reading past their end.
  Components::GameBoard.InitUndo(3, 2);
  EXPECT_EQ(Components::GameBoard.undo[0].numbers.rows(), 2);
  EXPECT_EQ(Components::GameBoard.tempUndo.numbers.cols(), 2);

  Components::GameBoard.undo.clear();
  engine::Debug::ClearHistory();
  System().SaveToUndo();
  EXPECT_EQ(Components::GameBoard.undoCount, 0);
  EXPECT_EQ(engine::Debug::History().size(), 1u) << "saving before the storage is prepared";
}

}  // namespace
