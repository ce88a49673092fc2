/*
 * Pins down the JSON text that integer grids and the progress record are written as, and which
 * texts are refused. Every test goes through a GeneralJsonModule: ToJson gives the text, and
 * FromJson gives a result that tests as false when the text does not fit the type. Each test makes
 * its own module, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/Game.h"
#include "board/Grid.h"
#include "persistence/GameJson.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/GridJson.h"

namespace {

using IntGrid = board::Grid<std::int32_t>;

TEST(GridJson, RowsComeFirstAndReadBackCellForCell) {
  IntGrid grid(2, 3);
  for (int row = 0; row < 2; ++row) {
    // Each cell holds its own position, so swapped axes would show: row 1, column 2 holds 12,
    // while a column-first text would begin with [[0,10].
    for (int col = 0; col < 3; ++col) grid(row, col) = row * 10 + col;
  }
  persistence::GeneralJsonModule json;
  EXPECT_EQ(json.ToJson(grid), "[[0,1,2],[10,11,12]]");
  EXPECT_EQ(json.FromJson<IntGrid>("[[0,1,2],[10,11,12]]"), grid);
  // An empty outer array is a valid empty grid, not a failed read.
  EXPECT_EQ(json.FromJson<IntGrid>("[]"), IntGrid());
}

TEST(GridJson, OnlyRectanglesOfFittingNumbersRead) {
  persistence::GeneralJsonModule json;
  // 2147483648 is one more than a 32-bit integer holds, so it must be refused rather than wrapped.
  for (const std::string_view text : {"[[1,2],[3]]", "[[1,2],3]", "[1,2]", "{\"a\":[1]}", "[[1,\"2\"]]", "[[1.5]]",
                                      "[[2147483648]]", "[[null]]", "[[[1]]]", "null", ""}) {
    EXPECT_FALSE(json.FromJson<IntGrid>(text)) << text;
  }
  // A side no board can have is refused before the cells are made.
  std::string wide = "[[";
  for (int i = 0; i < 5000; ++i) wide += i == 0 ? "1" : ",1";
  wide += "]]";
  EXPECT_FALSE(json.FromJson<IntGrid>(wide));
}

TEST(GameJson, TheProgressRecordHasItsTenMembersInOrder) {
  board::Game game;
  game.lastVersion = "1.2.3";
  game.state = board::GameState::MOVE_DOWN;
  game.countAppPlay = 4;
  game.score = 50;
  game.bestScore = 60;
  game.star = 7;
  game.isNewBest = true;
  game.isSound = false;
  game.bestNumber = 9;
  game.targetNumber = 15;
  persistence::GeneralJsonModule json;
  const std::string text = json.ToJson(game);
  // The state is written as a number, 3 for MOVE_DOWN, so renumbering GameState would change what
  // saved texts mean.
  EXPECT_EQ(text,
            "{\"lastVersion\":\"1.2.3\",\"state\":3,\"countAppPlay\":4,\"score\":50,\"bestScore\":60,\"star\":7,"
            "\"isNewBest\":true,\"isSound\":false,\"bestNumber\":9,\"targetNumber\":15}");
  const auto read = json.FromJson<board::Game>(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->state, board::GameState::MOVE_DOWN);
  EXPECT_EQ(read->targetNumber, 15);
  EXPECT_FALSE(read->isSound);
  // In turn: members left out, an array, a number for lastVersion, and a fraction for the
  // whole-number score.
  for (const std::string_view broken :
       {"{\"lastVersion\":\"1\"}", "[1]",
        "{\"lastVersion\":1,\"state\":3,\"countAppPlay\":4,\"score\":50,\"bestScore\":60,\"star\":7,"
        "\"isNewBest\":true,\"isSound\":false,\"bestNumber\":9,\"targetNumber\":15}",
        "{\"lastVersion\":\"1\",\"state\":3,\"countAppPlay\":4,\"score\":50.5,\"bestScore\":60,\"star\":7,"
        "\"isNewBest\":true,\"isSound\":false,\"bestNumber\":9,\"targetNumber\":15}"}) {
    EXPECT_FALSE(json.FromJson<board::Game>(broken)) << broken;
  }
}

}  // namespace
