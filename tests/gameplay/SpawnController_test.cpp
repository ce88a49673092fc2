/*
 * Plays a whole game scene frame by frame and checks how a board is laid out, grows in, refills
 * after a move, shows its connectors and ends. The fixture puts a picture on the board and taps a
 * cell, and the tests then step frames until the controller is at rest or the game state changes.
 * Results are read back from the shared registries and game data, so a test that waits too briefly
 * sees a board still in motion. Pictures list the top row first, while cells count rows from the
 * bottom. The later tests relaunch the scene with boards that have no move, to see that such a
 * game ends by itself.
 */
#include "gameplay/SpawnController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "app/automation/EventButtonLocator.h"
#include "board/Tile.h"
#include "board/TileFill.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Tween.h"
#include "engine/ui/BoxCollider2D.h"
#include "support/GameSceneFixture.h"
#include "support/TempFolder.h"

namespace {

using framework::Components;
using testsupport::Picture;

// No two orthogonal neighbours are equal, except the vertical pair of 3s in the middle
// column at the top. Tapping its lower 3 makes a 4 that nothing matches, and the tile
// dropped in above it (1 to 3 while the highest number is 6) meets only 4, 5 and 6: the
// refill leaves the board stuck.
const Picture kLastMove = {{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

// Gives the tests a way to bring a game to its end and a check on the rotation of the tiles.
class SpawnControllerTest : public testsupport::GameSceneFixture {
 protected:
  // Plays the one move of kLastMove. Row 3 counted from the bottom is the second line of the
  // picture, so the tap hits the lower 3. No frame is stepped once the state is NONE, so callers
  // start at the very beginning of the game-over animation.
  void EndTheGame() {
    SetBoard(kLastMove);
    TapCell(3, 2);
    // A failed assertion leaves just this helper, not the test that called it, which then goes on
    // with a game that has not ended.
    ASSERT_TRUE(StepUntil([] { return Components::GameData.state == board::GameState::NONE; }));
  }

  // Walks the tile registry rather than the board grid, so tiles outside the grid count too. With
  // no tiles registered the answer is true.
  static bool AllTilesUnrotated() {
    for (const std::int32_t id : Components::MapTile.GetListObjID())
      if (!(Components::MapTile.Get(id)->transform->rotation() == engine::Quaternion::Identity())) return false;
    return true;
  }
};

// Derives the expected geometry from the scene's constants: the offset is the centre less half the
// size, and a tile fills its cell by tileGridRatio.
TEST_F(SpawnControllerTest, TheBoardIsLaidOutRowByRowFromTheBottomLeftCellOfThePlayArea) {
  const board::Board& board = GameBoard();
  const board::PlayArea& area = board.playArea;
  // The divisor is the number of cells per side, so this test holds for a board of 5 x 5.
  const float cell = app::GameScene::kPlayAreaSize / 5.0f;
  EXPECT_FLOAT_EQ(area.offset.x, app::GameScene::kPlayAreaCenter.x - app::GameScene::kPlayAreaSize * 0.5f);
  EXPECT_FLOAT_EQ(area.offset.y, app::GameScene::kPlayAreaCenter.y - app::GameScene::kPlayAreaSize * 0.5f);
  EXPECT_FLOAT_EQ(area.gridSize.x, cell);
  EXPECT_FLOAT_EQ(area.halfGridSize.y, cell * 0.5f);
  EXPECT_FLOAT_EQ(area.tileSize.x, cell * Data().tileGridRatio);
  for (std::int32_t row = 0; row < 5; ++row) {
    for (std::int32_t col = 0; col < 5; ++col) {
      const board::Tile& tile = At(row, col);
      EXPECT_EQ(tile.row, row);
      EXPECT_EQ(tile.col, col);
      // Cells are addressed by their centres, hence the half: column 0 lies 0.5 cells from the
      // left edge and column 4 lies 4.5 cells from it.
      EXPECT_FLOAT_EQ(board.gridPos(row, col).x, area.offset.x + cell * (static_cast<float>(col) + 0.5f));
      EXPECT_FLOAT_EQ(board.gridPos(row, col).y, area.offset.y + cell * (static_cast<float>(row) + 0.5f));
      EXPECT_EQ(tile.transform->position(), board.gridPos(row, col));
      // The face sprite is one unit square: the fit scale is the tile size itself.
      EXPECT_FLOAT_EQ(tile.transform->localScale().x, area.tileSize.x);
    }
  }
  // West is one column less and north is one row more, which fits rows counted upward from the
  // bottom.
  EXPECT_EQ(At(0, 1).tileWest, &At(0, 0));
  EXPECT_EQ(At(0, 0).tileNorth, &At(1, 0));
}

// Follows the appearing animation from scale zero to the full tile size. Connectors must stay away
// until it has finished, because they mark tiles standing in their cells.
TEST_F(SpawnControllerTest, ANewBoardGrowsAndTurnsOnceThenStandsStillWithItsConnectors) {
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  // No frame is stepped between the event and this check, so the restart has to take effect inside
  // RaiseEvent.
  ASSERT_TRUE(Spawn().IsBoardAppearing());
  EXPECT_EQ(Components::MapTileFill.Count(), 0u);
  // Fetched after the restart, so that it refers to the tile now in the cell and not to one of the
  // board before.
  const board::Tile& corner = At(0, 0);
  EXPECT_EQ(corner.transform->localScale(), engine::Vector3::Zero());
  engine::FrameLoop::Step();
  // After a single frame the scale must lie strictly between zero and the full size, which shows
  // that the tile grows gradually and doesn't jump.
  const float midScale = corner.transform->localScale().x;
  EXPECT_GT(midScale, 0.0f);
  EXPECT_LT(midScale, GameBoard().playArea.tileSize.x);
  EXPECT_FALSE(AllTilesUnrotated());

  ASSERT_TRUE(StepUntil([] { return !Spawn().IsBoardAppearing(); }));
  EXPECT_TRUE(AllTilesUnrotated());
  EXPECT_FLOAT_EQ(corner.transform->localScale().x, GameBoard().playArea.tileSize.x);
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
  EXPECT_EQ(At(2, 2).tileNorth, &At(3, 2));
  // ShowTileFill returns how many connectors the board needs, and a repeated pass adds none, so
  // its result can be held against the number registered.
  EXPECT_EQ(Components::MapTileFill.Count(), static_cast<std::size_t>(Spawn().ShowTileFill()));
}

// Uses a board of equal numbers, where a connector is due at every possible place, and checks the
// count, the sharing between tiles, the position, the sorting order and the sprite.
TEST_F(SpawnControllerTest, ConnectorsJoinEqualNeighboursOnceAndCountEveryPairAndBlock) {
  // Five rows of five 4s each.
  SetBoard(Picture(5, std::vector<std::int32_t>(5, 4)));
  // The expected 56 includes the 16 blocks of four, so the test stops here if the configuration
  // has this setting off.
  ASSERT_TRUE(Data().isShowTileFillNorthEast);
  // 20 vertical pairs, 20 horizontal pairs and 16 blocks of four: the most a board
  // shows, which is what the connector pool is filled with.
  EXPECT_EQ(Spawn().ShowTileFill(), 56);
  // For a side of n there are 2 * n * (n - 1) pairs and (n - 1) * (n - 1) blocks. With n = 5 that
  // is 40 + 16 = 56, and with n = 1 both terms are 0.
  EXPECT_EQ(gameplay::SpawnController::MaxTileFills(5), 56);
  EXPECT_EQ(gameplay::SpawnController::MaxTileFills(1), 0);
  EXPECT_EQ(Components::MapTileFill.Count(), 56u);
  EXPECT_EQ(Spawn().ShowTileFill(), 56) << "a second pass only re-colours";
  EXPECT_EQ(Components::MapTileFill.Count(), 56u);

  // One connector object serves both tiles it joins: the lower tile's north link and the upper
  // tile's south link must be the same address, or a pair would be drawn twice.
  const board::TileFill& vertical = *At(1, 1).fillNorth;
  EXPECT_EQ(At(2, 1).fillSouth, &vertical);
  EXPECT_EQ(vertical.transform->position(), (GameBoard().gridPos(1, 1) + GameBoard().gridPos(2, 1)) * 0.5f);
  EXPECT_EQ(vertical.renderer->sortingOrder(), Data().sortOrderFillUpDown);
  EXPECT_EQ(vertical.renderer->sprite(), Rules().GetColorFillNumber(4, GameBoard(), false));
  // The last argument of GetColorFillNumber is true for a horizontal connector and false for a
  // vertical one.
  const board::TileFill& horizontal = *At(1, 1).fillEast;
  EXPECT_EQ(At(1, 2).fillWest, &horizontal);
  EXPECT_EQ(horizontal.renderer->sortingOrder(), Data().sortOrderFillLeftRight);
  EXPECT_EQ(horizontal.renderer->sprite(), Rules().GetColorFillNumber(4, GameBoard(), true));
  // A block hangs on the lower-left tile as north-east and on the upper-right tile as south-west,
  // and its centre is midway between these two. The tolerance leaves room for float rounding.
  const board::TileFill& block = *At(1, 1).fillNorthEast;
  EXPECT_EQ(At(2, 2).fillSouthWest, &block);
  const engine::Vector3 blockCentre = (GameBoard().gridPos(1, 1) + GameBoard().gridPos(2, 2)) * 0.5f;
  EXPECT_NEAR(block.transform->position().x, blockCentre.x, 1e-5f);
  EXPECT_NEAR(block.transform->position().y, blockCentre.y, 1e-5f);
}

// On this pattern the diagonal neighbours are equal and the orthogonal ones differ, so neither a
// pair nor a block of four equal tiles exists.
TEST_F(SpawnControllerTest, DiagonalNeighboursAloneGiveNoConnectorAndNoMove) {
  SetBoard({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
  EXPECT_EQ(Spawn().ShowTileFill(), 0);
  EXPECT_EQ(Components::MapTileFill.Count(), 0u);
}

// Starts a refill by hand on a column with two gaps. The grid must change at once, while the
// transforms take the length of the fall to catch up.
TEST_F(SpawnControllerTest, AColumnClosesDownwardInOrderAndNewTilesFallTheBoardsHeightTogether) {
  // Column 2 holds, from the bottom, A, empty, B, empty, C.
  board::Tile* a = &At(0, 2);
  // Kept as pointers so that the test can follow the tile objects themselves; their numbers could
  // be equal by chance.
  board::Tile* b = &At(2, 2);
  board::Tile* c = &At(4, 2);
  Rules().RemoveAllTileFill();
  Rules().RemoveTile(At(1, 2));
  Rules().RemoveTile(At(3, 2));
  // The state is set here because no tap starts this refill. When the fall is over, the refill has
  // to put it back to PLAY.
  Components::GameData.state = board::GameState::MOVE_DOWN;
  Spawn().SpawnTileAtEmptyGrids();

  // The survivors keep their order: A stays in row 0, B goes from row 2 to 1 and C from row 4 to
  // 2. That leaves rows 3 and 4 for new tiles.
  EXPECT_EQ(&At(0, 2), a);
  EXPECT_EQ(&At(1, 2), b);
  EXPECT_EQ(&At(2, 2), c);
  EXPECT_EQ(b->row, 1);
  EXPECT_EQ(c->row, 2);
  const board::PlayArea& area = GameBoard().playArea;
  const float cell = area.gridSize.y;
  // New tiles start five rows above their cells: row 3 has its centre at 3.5 cells and starts at
  // 8.5, row 4 starts at 9.5. The equal distance lets them fall side by side without overlapping.
  EXPECT_FLOAT_EQ(At(3, 2).transform->position().y, area.offset.y + cell * 8.5f);
  EXPECT_FLOAT_EQ(At(4, 2).transform->position().y, area.offset.y + cell * 9.5f);
  // B already belongs to row 1 in the grid but is still drawn at its old height, 2.5 cells up,
  // because no frame has passed.
  EXPECT_FLOAT_EQ(b->transform->position().y, area.offset.y + cell * 2.5f);

  int frames = 0;
  // The frame limit turns a fall that doesn't end into a failed check instead of a test that
  // hangs.
  while (Spawn().IsRefillFalling() && frames < kFrameLimit) {
    engine::FrameLoop::Step();
    ++frames;
  }
  // Seconds to frames at 60 a second. The added half rounds to the nearest frame, so that a
  // product just below a whole number isn't cut down by one.
  const int fallFrames = static_cast<int>(Data().timeSpawnTile * 60.0f + 0.5f);
  EXPECT_GE(frames, fallFrames);
  // One frame more is allowed, since summed frame times may fall just short of the duration.
  EXPECT_LE(frames, fallFrames + 1);
  for (std::int32_t row = 0; row < 5; ++row)
    EXPECT_EQ(At(row, 2).transform->position(), GameBoard().gridPos(row, 2)) << "row " << row;
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
  // The neighbour links have to follow the tiles: C now stands in row 2 and finds B directly below
  // it.
  EXPECT_EQ(At(2, 2).tileSouth, b);
}

// Checks the bound first as a plain function and then through a played move.
TEST_F(SpawnControllerTest, NewTilesCarryNumbersUpToABoundThatGrowsWithTheHighestNumber) {
  struct Case {
    // The cases fit a bound of the highest number less 3, held between 3 and 6: 6 gives 3, 8 gives
    // 5, and 30 stops at 6.
    std::int32_t maxNumber, bound;
  } cases[] = {{1, 3}, {6, 3}, {7, 4}, {8, 5}, {9, 6}, {30, 6}};
  for (const Case& c : cases)
    EXPECT_EQ(gameplay::SpawnController::NewTileMaxNumber(c.maxNumber), c.bound) << c.maxNumber;

  // Through a merge on a board whose highest number is 8: every tile dropped in is 1 to 5.
  SetBoard({{8, 7, 8, 7, 8}, {7, 8, 7, 8, 7}, {8, 7, 8, 7, 8}, {7, 8, 7, 8, 7}, {2, 2, 2, 2, 2}});
  // The ids present before the move. A tile whose id is missing from this list afterwards was
  // dropped in by the refill.
  const std::vector<std::int32_t> old = Components::MapTile.GetListObjID();
  // The five 2s of the bottom row merge into a single 3 in the tapped cell. The highest number
  // stays 8, so the bound stays 5.
  TapCell(0, 0);
  ASSERT_TRUE(StepUntilAtRest());
  int dropped = 0;
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    if (std::find(old.begin(), old.end(), id) != old.end()) continue;
    ++dropped;
    const std::int32_t number = Components::MapTile.Get(id)->number;
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 5);
  }
  // Five tiles went into the merge and one came out, which leaves four cells to fill.
  EXPECT_EQ(dropped, 4);
}

// The order shows in the values: the log must still name target 6, although the target is 7 once
// the test is over.
TEST_F(SpawnControllerTest, EveryRefillLogsTheHighestNumberAndTheTargetBeforeTheTargetTest) {
  engine::Debug::SetEnabled(true);
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {3, 3, 5, 6, 5}});
  // The board's highest number is already 6, so the refill after the merge of the two 3s meets
  // this target without making a 6.
  Components::GameData.targetNumber = 6;
  TapCell(0, 0);
  // Waits for the fall and the move to finish, by which time both log lines have been written and
  // the target has been tested.
  ASSERT_TRUE(StepUntil([] { return !Spawn().IsRefillFalling() && !Play().IsMoving(); }));
  const std::vector<std::string>& log = engine::Debug::History();
  const auto max = std::find(log.begin(), log.end(), "maxNumber: 6");
  ASSERT_NE(max, log.end());
  // Makes sure that a line follows the one found before it is read.
  ASSERT_NE(max + 1, log.end());
  EXPECT_EQ(*(max + 1), "targetNumber: 6");
  EXPECT_EQ(Components::GameData.targetNumber, 7);
}

// The two 7s merge into an 8 and meet the target. The raised target has to stay in force through
// the notice and a restart.
TEST_F(SpawnControllerTest, ReachingTheTargetRaisesItByOneAndHoldsTheConnectorsUntilConfirmed) {
  std::vector<std::int32_t> announced;
  // The event carries the number that was reached, 8, and not the raised target. The handler
  // copies it into a local list by reference, so the list must stay in scope while events are
  // raised.
  Hub().ListenEvent(Events().GAME_GET_TARGET,
                    [&](framework::EventParam param) { announced.push_back(std::any_cast<std::int32_t>(param.p0)); });
  Components::GameData.targetNumber = 8;
  SetBoard({{5, 6, 5, 6, 1}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {7, 7, 5, 6, 5}});
  TapCell(0, 0);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(announced, std::vector<std::int32_t>{8});
  EXPECT_EQ(Components::GameData.targetNumber, 9);
  EXPECT_EQ(Components::MapTileFill.Count(), 0u) << "no connector before the notice is confirmed";

  // Confirming the notice (its button raises UI_NEW_TARGET_OK) runs the move test.
  Hub().RaiseEvent(Events().UI_NEW_TARGET_OK, framework::EventParam());
  // The merge lowers column 1 by one row, so its 5 comes to lie beside the 5 of column 2 in row 0.
  // The board therefore has a move when the notice is confirmed.
  const std::int32_t pairs = Spawn().ShowTileFill();
  EXPECT_EQ(Components::MapTileFill.Count(), static_cast<std::size_t>(pairs));
  EXPECT_EQ(Components::GameData.state, pairs > 0 ? board::GameState::PLAY : board::GameState::NONE);

  // The target carries over into the next game.
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  // Waits for the new board, so that a target test made while it is laid out would show as well.
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.targetNumber, 9);
}

// Combines both endings: the highest number is 6, so the target is met, and kLastMove leaves no
// move. The notice has to come first and the game over second.
TEST_F(SpawnControllerTest, AStuckBoardBehindATargetNoticeEndsTheGameWhenTheNoticeIsConfirmed) {
  int gameOvers = 0;
  Hub().ListenEvent(Events().GAME_OVER, [&](framework::EventParam) { ++gameOvers; });
  Components::GameData.targetNumber = 6;
  SetBoard(kLastMove);
  TapCell(3, 2);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.targetNumber, 7);
  EXPECT_EQ(gameOvers, 0) << "the move test waits for the notice";
  Hub().RaiseEvent(Events().UI_NEW_TARGET_OK, framework::EventParam());
  // No frame is stepped after the confirmation, so the move test and the game over must both run
  // within the event.
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(Components::GameData.state, board::GameState::NONE);
}

// Takes the stars, the award and the state inside the GAME_OVER handler. Looking after the event
// could not tell whether the award was added before or after it.
TEST_F(SpawnControllerTest, AStuckBoardEndsTheGameWithTheAwardCreditedBeforeGameOver) {
  std::vector<std::int32_t> starsAtGameOver;
  Hub().ListenEvent(Events().GAME_OVER, [&](framework::EventParam) {
    starsAtGameOver.push_back(Components::GameData.star);
    starsAtGameOver.push_back(Components::Temp.starAdd);
    starsAtGameOver.push_back(static_cast<std::int32_t>(Components::GameData.state));
  });
  // A start other than zero shows that the award is added to the stars and doesn't replace them.
  Components::GameData.star = 5;
  EndTheGame();
  // Three values mean that the event came exactly once; a second one would make six.
  ASSERT_EQ(starsAtGameOver.size(), 3u);
  const std::int32_t award = starsAtGameOver[1];
  EXPECT_GE(award, 10) << "a highest number of 6 earns 10 to 15 stars";
  EXPECT_LE(award, 15);
  EXPECT_EQ(starsAtGameOver[0], 5 + award);
  EXPECT_EQ(starsAtGameOver[2], static_cast<std::int32_t>(board::GameState::NONE));
  EXPECT_EQ(Components::MapTileFill.Count(), 0u);

  // Taps are ignored from now on.
  const Picture board = CurrentBoard();
  TapCell(0, 0);
  TapCell(4, 4);
  EXPECT_EQ(CurrentBoard(), board);
}

// Samples the angle of one tile for two seconds and looks at its extremes and its changes of
// direction.
TEST_F(SpawnControllerTest, TheGameOverWobbleTiltsThenSwingsUntilARestartStopsIt) {
  EndTheGame();
  const float angle = Data().angleGameOverTween;
  const float time = Data().timeGameOverTween;
  const board::Tile& tile = At(2, 2);
  // Two seconds of frames: the swing (linear, back and forth) hits its ends on frame
  // boundaries now and then, so the extremes seen are the true ones.
  float lowest = 0.0f;
  float highest = 0.0f;
  int turns = 0;
  float last = 0.0f;
  float lastStep = 0.0f;
  for (int frame = 0; frame < 120; ++frame) {
    engine::FrameLoop::Step();
    const float now = tile.transform->rotation().AngleZDegrees();
    lowest = std::min(lowest, now);
    highest = std::max(highest, now);
    // A turn is a change of sign between two steps. The last step that wasn't zero is kept, so a
    // frame without movement at the end of a swing doesn't hide the turn.
    const float step = now - last;
    if (frame > 0 && step * lastStep < 0.0f) ++turns;
    if (step != 0.0f) lastStep = step;
    last = now;
  }
  EXPECT_NEAR(highest, angle, 0.3f);
  EXPECT_NEAR(lowest, -angle, 0.3f);
  // The two turns taken off allow for the opening tilt and for a swing cut short by the window.
  // With a time of 0.12 s, 2 / 0.12 gives 16, so at least 14 turns are expected.
  EXPECT_GE(turns, static_cast<int>(2.0f / time) - 2) << "it keeps swinging, one turn per " << time << " s";
  EXPECT_TRUE(Spawn().gameOverTween().IsPlaying());

  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  // The tween must have stopped when the event returns; otherwise it would go on turning tiles
  // while the new board is laid out.
  EXPECT_FALSE(Spawn().gameOverTween().IsPlaying());
  ASSERT_TRUE(StepUntilAtRest());
  // Half a second more gives a leftover tween the chance to turn a tile and be noticed.
  engine::FrameLoop::StepFrames(30);
  EXPECT_TRUE(AllTilesUnrotated());
  EXPECT_EQ(engine::Tweens::PlayingCount(), 0u);
}

// Left alone, the wobble has to finish by itself between 120 and 181 frames, the last one being a
// frame of tolerance, and leave the tiles upright.
TEST_F(SpawnControllerTest, TheGameOverWobbleEndsUprightWithinThreeSeconds) {
  EndTheGame();
  int frames = 0;
  while (Spawn().gameOverTween().IsPlaying() && frames < kFrameLimit) {
    engine::FrameLoop::Step();
    ++frames;
  }
  EXPECT_LE(frames, 3 * 60 + 1);
  EXPECT_GE(frames, 2 * 60) << "it still wobbles for a while";
  EXPECT_TRUE(AllTilesUnrotated());
}

// A plain test without a scene, because the swing count depends on the swing time alone.
TEST(GameOverSwings, TheTiltSwingsAndSettleFitThreeSecondsForAnySwingTime) {
  const struct {
    // The result is the largest count for which count + 1 swing times fit into 3 seconds: 0.12 *
    // 25 = 3 gives 24, and 1.5 * 2 = 3 gives 1. Where not even two fit the count is 0, and a time
    // of 0 gives 0 as well.
    float time;
    std::int32_t swings;
  } cases[] = {{0.12f, 24}, {0.1f, 29}, {1.0f, 2}, {1.5f, 1}, {2.0f, 0}, {3.0f, 0}, {0.0f, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(gameplay::SpawnController::GameOverSwings(c.time), c.swings) << c.time << " s";
    // The small allowance covers float rounding, as 0.12f * 25 need not be exactly 3.
    EXPECT_LE(c.time * static_cast<float>(c.swings + 1), 3.0f + 1e-4f) << c.time << " s";
  }
}

// EndTheGame returns as soon as the state is NONE, so the restart hits the opening tilt. The swing
// that would follow must be cancelled with it.
TEST_F(SpawnControllerTest, ARestartDuringTheTiltMeansTheSwingNeverStarts) {
  EndTheGame();
  ASSERT_TRUE(Spawn().gameOverTween().IsPlaying());
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  // One second of frames is enough for a swing that was still queued to show itself.
  engine::FrameLoop::StepFrames(60);
  EXPECT_TRUE(AllTilesUnrotated());
  EXPECT_FALSE(Spawn().gameOverTween().IsPlaying());
  EXPECT_EQ(engine::Tweens::PlayingCount(), 0u);
}

// A restart must drop the tiles, tweens and steps of a move under way, or they would act on the
// new board.
TEST_F(SpawnControllerTest, ARestartInTheMiddleOfAMoveDropsTheMoveAndLaysOutANewBoard) {
  SetBoard({{8, 7, 8, 7, 8}, {7, 8, 7, 8, 7}, {8, 7, 8, 7, 1}, {7, 8, 7, 8, 7}, {8, 8, 2, 2, 2}});
  TapCell(0, 0);
  // Three frames bring the merge under way without finishing it, which the next assertion
  // confirms.
  engine::FrameLoop::StepFrames(3);
  ASSERT_TRUE(Play().IsMoving());
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  // One tile for each of the 25 cells: more would be leftovers of the dropped move, fewer would be
  // gaps.
  EXPECT_EQ(Components::MapTile.Count(), 25u);
  // Waits past the end of the new layout, so that a late step of the old move would shift a tile
  // from its cell.
  engine::FrameLoop::StepFrames(30);
  EXPECT_TRUE(Spawn().IsBoardAtRest());
  for (std::int32_t row = 0; row < 5; ++row)
    for (std::int32_t col = 0; col < 5; ++col)
      EXPECT_EQ(At(row, col).transform->position(), GameBoard().gridPos(row, col));
}

// Leaves the scene twice, once while the board grows in and once during a merge. Tweens and
// routines that outlive their tiles would work on objects that are gone.
TEST_F(SpawnControllerTest, LeavingTheSceneMidAnimationLeavesNothingRunningOnItsTiles) {
  engine::SceneManager::Register("empty", [](engine::Scene&) {});
  // The fixture has already registered scenes, so the index is looked up and not assumed.
  const int empty = engine::SceneManager::GetBuildIndex("empty");
  // A board growing in, then a merge whose smallest number is still shrinking away.
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(Spawn().IsBoardAppearing());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(empty));
  engine::FrameLoop::StepFrames(30);
  EXPECT_EQ(engine::Tweens::PlayingCount(), 0u);

  Clean();
  // Registered anew after Clean in this order, which gives the game index 0 and the empty scene
  // index 1, as the loads below expect.
  engine::SceneManager::Register("game", app::GameScene::Build);
  engine::SceneManager::Register("empty", [](engine::Scene&) {});
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  ASSERT_TRUE(StepUntilAtRest());
  SetBoard({{1, 6, 5, 6, 1}, {6, 5, 6, 5, 6}, {5, 1, 5, 6, 5}, {6, 5, 6, 5, 6}, {7, 7, 5, 6, 1}});
  TapCell(0, 0);
  ASSERT_TRUE(Play().IsMoving());
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1));
  engine::FrameLoop::StepFrames(30);
  EXPECT_EQ(engine::Tweens::PlayingCount(), 0u);
  // A move also runs as a routine, so routines are counted here in addition to tweens.
  EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

// The end screen shows the board in small. Its tiles join the same registry as the real ones, so
// the count rises from 25 to 50.
TEST_F(SpawnControllerTest, TheGameOverViewCopiesTheFinalBoardIntoItsOwnGrid) {
  EndTheGame();
  const Picture final = CurrentBoard();
  const std::size_t boardTiles = Components::MapTile.Count();
  Spawn().ShowGameOverBoardView();
  ASSERT_EQ(Components::MapTile.Count(), boardTiles + 25u);

  const float cell = app::GameScene::kViewAreaGameOverSize / 5.0f;
  const float left = app::GameScene::kViewAreaGameOverCenter.x - app::GameScene::kViewAreaGameOverSize * 0.5f;
  const float bottom = app::GameScene::kViewAreaGameOverCenter.y - app::GameScene::kViewAreaGameOverSize * 0.5f;
  int matched = 0;
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    const board::Tile& tile = *Components::MapTile.Get(id);
    // Tiles of the board share one parent and those of the view have another, which is how the
    // copies are told apart.
    if (tile.transform->parent() == GameBoard().tiles(0, 0)->transform->parent()) continue;
    ++matched;
    // The picture starts with the top row and tiles count from the bottom, so row 0 is looked up
    // at index 4 and row 4 at index 0.
    EXPECT_EQ(tile.number, final[static_cast<std::size_t>(4 - tile.row)][static_cast<std::size_t>(tile.col)]);
    EXPECT_NEAR(tile.transform->position().x, left + cell * (static_cast<float>(tile.col) + 0.5f), 1e-4f);
    EXPECT_NEAR(tile.transform->position().y, bottom + cell * (static_cast<float>(tile.row) + 0.5f), 1e-4f);
    EXPECT_NEAR(tile.transform->localScale().x, cell * Data().tileGridRatio, 1e-5f);
  }
  // Without this count the loop would also pass if it had found no copy at all.
  EXPECT_EQ(matched, 25);

  // The next game takes the view away with the board.
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  EXPECT_EQ(Components::MapTile.Count(), 25u);
}

// Boards on which no tap can merge anything, from the first frame on.
class BoardWithoutMovesTest : public SpawnControllerTest {
 protected:
  using IntGrid = board::Grid<std::int32_t>;

  // Numbers that alternate like a chess board: no two orthogonal neighbours are equal.
  static IntGrid Alternating(std::int32_t size) {
    // Cells with an even sum of row and column get 1 and the others 2. A step up or sideways
    // changes the sum by one, so orthogonal neighbours differ; a side of 1 gives a single 1.
    IntGrid grid(size, size);
    for (std::int32_t row = 0; row < size; ++row)
      for (std::int32_t col = 0; col < size; ++col) grid(row, col) = 1 + (row + col) % 2;
    return grid;
  }

  // Starts the game over with a board of the given size, either restored from saved or dealt when
  // that is empty. The listener is added after the relaunch and so belongs to the new run. The
  // counter is not reset here; callers that start several times do it.
  void StartAgain(std::int32_t size, const std::optional<IntGrid>& saved) {
    Relaunch(BoardDataOfSize(size, m_Folder.Path()), saved);
    Hub().ListenEvent(Events().GAME_OVER, [this](framework::EventParam) { ++m_GameOvers; });
  }

  // After a game over either the offer of more stars or the game-over screen may come up, so a
  // button of one of them is enough. The position and the reason are not used.
  static bool EndScreenShown() {
    engine::Vector2 screen;
    std::string why;
    return app::EventButtonLocator::Locate("UI_MORE_STAR_NO", screen, why) ||
           app::EventButtonLocator::Locate("UI_RESTART", screen, why);
  }

  testsupport::TempFolder m_Folder;
  // Raised by the handler that StartAgain adds.
  int m_GameOvers = 0;
};

// The move test must run when the board has grown in, not just after a move, or a board without a
// move would wait for a tap that can't come.
TEST_F(BoardWithoutMovesTest, ADealtOrRestoredBoardWithoutAMoveEndsWhenItHasGrownIn) {
  const struct {
    std::int32_t size;
    // A single cell has no neighbour, so even a dealt board of size 1 is without a move. Larger
    // dealt boards might have one, hence they are restored from the alternating pattern.
    bool restored;
  } cases[] = {{1, false}, {1, true}, {2, true}, {3, true}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size) + (c.restored ? ", restored" : ", dealt"));
    StartAgain(c.size, c.restored ? std::optional<IntGrid>(Alternating(c.size)) : std::nullopt);
    engine::FrameLoop::Step();
    ASSERT_EQ(GameBoard().size, c.size);
    EXPECT_EQ(m_GameOvers, 0) << "not before the board has grown in";
    // Read while the board is still growing in, before the award can have been added.
    const std::int32_t stars = Components::GameData.star;
    ASSERT_TRUE(StepUntil([this] { return m_GameOvers > 0; }, 60));
    EXPECT_EQ(Components::GameData.state, board::GameState::NONE);
    EXPECT_EQ(Components::GameData.star, stars + Components::Temp.starAdd) << "the award is credited";
    // Gives the end screen time to come up and a second game over time to show in the counter.
    engine::FrameLoop::StepFrames(30);
    EXPECT_TRUE(EndScreenShown()) << "the offer or the game-over screen is up";
    EXPECT_EQ(m_GameOvers, 1);
    // Cleared for the next case, whose first check expects zero.
    m_GameOvers = 0;
  }
}

// A restart must arm the move test again. The counter grows by one a game, so waiting for the
// exact number also shows that no game ends twice.
TEST_F(BoardWithoutMovesTest, EveryNewGameOnABoardOfOneCellEndsInTurn) {
  StartAgain(1, std::nullopt);
  ASSERT_TRUE(StepUntil([this] { return m_GameOvers == 1; }, 60));
  for (int game = 2; game <= 3; ++game) {
    Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
    ASSERT_TRUE(StepUntil([&] { return m_GameOvers == game; }, 60)) << "game " << game;
  }
}

// The counterpart of the tests above: with a move on the board the game must stay in play however
// long nobody taps.
TEST_F(BoardWithoutMovesTest, ABoardWithAMoveWaitsForATap) {
  IntGrid grid = Alternating(3);
  // Changes the top-right corner from 1 to 2. It now equals the cell to its left and the cell
  // below, while (1, 1) is still 1, so there are two pairs and no block.
  grid(2, 2) = grid(2, 1);
  StartAgain(3, grid);
  ASSERT_TRUE(StepUntilAtRest());
  engine::FrameLoop::StepFrames(60);
  EXPECT_EQ(m_GameOvers, 0);
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
  EXPECT_EQ(Components::MapTileFill.Count(), 2u) << "the new 2 in the top corner meets the 2s left and below";
}

}  // namespace
