/*
 * Checks how the automatic player picks a cell and how it plays whole games until it asks to quit.
 * ChooseCell is tested alone on small grids of numbers; the other tests run a player in the game
 * scene, calling BeforeFrame, one frame of the loop and AfterFrame in turn. Play ends through the
 * application's quit flag, which the fixture and the repeated runs must clear before another
 * player can start.
 */
#include "app/automation/AutoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/automation/ButtonPresser.h"
#include "app/automation/EventButtonLocator.h"
#include "engine/core/Application.h"
#include "engine/io/Json.h"
#include "support/GameSceneFixture.h"
#include "support/TempFolder.h"

namespace {

using framework::Components;
using Numbers = std::vector<std::vector<std::int32_t>>;

TEST(AutoPlayerChoice, TheLargestGroupWinsAndTiesGoToTheLowestRowThenColumn) {
  struct Case {
    const char* what;
    Numbers numbers;  // [row][col], row 0 at the bottom
    bool found;
    std::int32_t row, col;
  } cases[] = {
      {"no two equal neighbours", {{1, 2, 1}, {2, 1, 2}, {1, 2, 1}}, false, 0, 0},
      {"the only pair", {{1, 2, 1}, {2, 1, 1}, {1, 2, 3}}, true, 0, 2},
      {"four beats two further down", {{4, 4, 1}, {2, 5, 2}, {5, 5, 5}}, true, 1, 1},
      {"two pairs of one size: the lower row", {{1, 3, 2}, {1, 2, 3}, {3, 3, 2}}, true, 0, 0},
      {"two pairs in one row: the left one", {{3, 3, 1, 1}, {1, 2, 3, 2}, {2, 3, 2, 3}, {3, 2, 3, 2}}, true, 0, 0},
      {"an L is one group", {{2, 1, 3}, {2, 2, 1}, {1, 3, 3}}, true, 0, 0},
      {"a single cell", {{7}}, false, 0, 0},
  };
  // In the "four beats two" case the 5 at row 1, column 1 joins the three 5s of row 2, making a
  // group of four against the pair of 4s. The answer is the group's lowest cell, so 1 1 and not 2
  // 0.
  for (const Case& c : cases) {
    // Starting at -1 keeps a call that returns true but sets nothing from passing the cases that
    // expect 0 0.
    std::int32_t row = -1;
    std::int32_t col = -1;
    EXPECT_EQ(app::AutoPlayer::ChooseCell(c.numbers, row, col), c.found) << c.what;
    // Without a group only the return value is checked; the row and column are left open.
    if (!c.found) continue;
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(col, c.col) << c.what;
  }
}

class AutoPlayerTest : public testsupport::GameSceneFixture {
 protected:
  // The player presses the screens' buttons the way the program finds them.
  void SetUp() override {
    testsupport::GameSceneFixture::SetUp();
    // The finder is set after the base SetUp, so it is this one that the player's presses use,
    // whatever was set before.
    app::ButtonPresser::SetFinder(app::EventButtonLocator::Locate);
  }
  void TearDown() override {
    // Each run here ends by setting the quit flag, and PlayUntilQuit tests that flag before its
    // first frame, so it must not stay set.
    engine::Application::ResetQuit();
    testsupport::GameSceneFixture::TearDown();
  }

  // Frames until the player asks to quit, or the limit.
  static int PlayUntilQuit(app::AutoPlayer& player, int limit) {
    // The quit flag is read before each round, so a flag already set gives 0 frames. The limit
    // ends a run whose player never quits; the callers then fail on isQuitting.
    int frames = 0;
    while (!engine::Application::isQuitting() && frames < limit) {
      player.BeforeFrame();
      engine::FrameLoop::Step();
      player.AfterFrame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(AutoPlayerTest, MakesItsMergesThroughTheTapPathThenQuitsOnABoardAtRest) {
  app::AutoPlayer player(30, false);
  // The budget is 200 frames for each of the 30 merges, 6000 in all, to leave room for falling and
  // refilling tiles.
  PlayUntilQuit(player, 30 * 200);
  ASSERT_TRUE(engine::Application::isQuitting());
  EXPECT_EQ(player.moves(), 30);
  EXPECT_TRUE(Spawn().IsBoardAtRest() || Components::GameData.state == board::GameState::NONE);
  // Thirty merges must bring at least two points each, so 60 or more.
  EXPECT_GE(Components::GameData.score, 30 * 2);

  const auto result = engine::JsonParse(player.ResultLine());
  ASSERT_TRUE(result.has_value()) << player.ResultLine();
  std::vector<std::string> keys;
  for (const auto& member : result->items()) keys.push_back(member.key());
  // The comparison covers the order of the members as well as their names.
  EXPECT_EQ(keys, (std::vector<std::string>{"moves", "games", "bestNumber", "frames", "score"}));
  EXPECT_EQ((*result)["moves"], 30);
  EXPECT_EQ((*result)["score"], Components::GameData.score);
  EXPECT_GT((*result)["frames"].get<int>(), 30);
}

TEST_F(AutoPlayerTest, AfterAGameOverItStartsTheNextGameAndConfirmsTargetNotices) {
  // The first merge leaves this board stuck: the game ends at once.
  SetBoard({{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
  // A target as low as 5 is passed within the twelve merges, which the last check of this test
  // depends on.
  Components::GameData.targetNumber = 5;
  app::AutoPlayer player(12, false);
  PlayUntilQuit(player, 12 * 200);
  ASSERT_TRUE(engine::Application::isQuitting());
  EXPECT_EQ(player.moves(), 12);
  EXPECT_GE(player.games(), 1);
  EXPECT_GT(Components::GameData.targetNumber, 5) << "the notice came and was confirmed";
}

TEST_F(AutoPlayerTest, EndsOnBoardsWithFewOrNoMoves) {
  testsupport::TempFolder folder;
  for (const std::int32_t size : {1, 2, 3}) {
    SCOPED_TRACE("size " + std::to_string(size));
    Relaunch(BoardDataOfSize(size, folder.Path()));
    // The round before ended by quitting; without this reset the next player would get no frame at
    // all.
    engine::Application::ResetQuit();
    app::AutoPlayer player(20, false);
    PlayUntilQuit(player, 20 * 400);
    ASSERT_TRUE(engine::Application::isQuitting());
    // A run ends on 20 merges or on 20 games, whichever comes first, so a board without moves
    // cannot keep the player going for ever.
    EXPECT_TRUE(player.moves() == 20 || player.games() == 20) << player.ResultLine();
    // A single cell has no neighbour to merge with, so this run must have ended on its count of
    // games.
    if (size == 1) {
      EXPECT_EQ(player.moves(), 0);
    }
  }
}

}  // namespace
