/*
 * Pins the starting values of saved progress, the numbers behind the game states and the geometry
 * of a cell's centre.
 */
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Game.h"
#include "board/TempData.h"
#include "board/Tile.h"

namespace {

TEST(RecordsTest, NewProgressHasSoundOnTargetThirteenAndEverythingElseZero) {
  const board::Game game;
  EXPECT_TRUE(game.isSound);
  EXPECT_EQ(game.targetNumber, 13);
  EXPECT_EQ(game.state, board::GameState::NONE);
  EXPECT_TRUE(game.lastVersion.empty());
  EXPECT_EQ(game.countAppPlay, 0);
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.bestScore, 0);
  EXPECT_EQ(game.star, 0);
  EXPECT_EQ(game.bestNumber, 0);
  EXPECT_FALSE(game.isNewBest);
  EXPECT_EQ(board::TempData{}.starAdd, 0);
}

// Saved data holds these numbers, so a new state must not renumber the existing ones.
TEST(RecordsTest, GameStatesKeepTheirSavedValues) {
  EXPECT_EQ(static_cast<int>(board::GameState::NONE), 0);
  EXPECT_EQ(static_cast<int>(board::GameState::PLAY), 1);
  EXPECT_EQ(static_cast<int>(board::GameState::PAUSE), 2);
  EXPECT_EQ(static_cast<int>(board::GameState::MOVE_DOWN), 3);
  EXPECT_EQ(static_cast<int>(board::GameState::BREAK_ONE), 4);
}

TEST(RecordsTest, CellCentresSitHalfACellInsideTheirCell) {
  board::PlayArea area;
  area.offset = {-2.5f, -1.0f, 0.0f};
  area.gridSize = {1.0f, 0.8f, 0.0f};
  area.halfGridSize = area.gridSize * 0.5f;
  // The arguments are row, then column: x is -2.5 + 0.5 and y is -1.0 + 0.4. For row 2, column 4,
  // x is -2.5 + 4 * 1.0 + 0.5 = 2.0 and y is -1.0 + 2 * 0.8 + 0.4 = 1.0.
  EXPECT_EQ(area.CellCenter(0, 0), engine::Vector3(-2.0f, -0.6f, 0.0f));
  EXPECT_EQ(area.CellCenter(2, 4), engine::Vector3(2.0f, 1.0f, 0.0f));
}

}  // namespace
