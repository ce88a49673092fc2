/*
 * Plays on a game scene and checks what a tap leads to: slide paths and their timing, score,
 * shake, refill, and which pointer input counts as a tap. A Picture lists the top row first, while
 * At, TapCell and gridPos count rows from the bottom, so row 0 is the last line of a picture. The
 * score is taken at the tap but the tapped tile's number changes when the merge ends. The tests
 * therefore tap, watch the frames through StepWhileMerging or StepWhileShaking, and wait for rest
 * before reading the final board.
 */
#include "gameplay/PlayController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "board/Tile.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Tween.h"
#include "engine/ui/TextLabel.h"
#include "support/GameSceneFixture.h"

namespace {

using framework::Components;
using testsupport::Picture;

class PlayControllerTest : public testsupport::GameSceneFixture {
 protected:
  // Returns a copy, so a set taken before a move can be compared with the map after tiles have
  // gone and come.
  static std::set<std::int32_t> TileIds() {
    const std::vector<std::int32_t>& ids = Components::MapTile.GetListObjID();
    return {ids.begin(), ids.end()};
  }

  // Steps frames while the merge runs, calling watch after each.
  template <class Watch>
  static int StepWhileMerging(Watch&& watch, float dt = 1.0f / 60.0f) {
    // The watcher runs before each step: it sees the state right after the tap, but not the one
    // after the last step. The frame limit ends the loop if a merge never finishes.
    int frames = 0;
    while (Play().IsMoving() && frames < kFrameLimit) {
      watch();
      engine::FrameLoop::Step(dt);
      ++frames;
    }
    return frames;
  }

  template <class Watch>
  static int StepWhileShaking(Watch&& watch) {
    // Counts frames in the same way as StepWhileMerging, with the default frame time.
    int frames = 0;
    while (Play().IsShaking() && frames < kFrameLimit) {
      watch();
      engine::FrameLoop::Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(PlayControllerTest, AStraightGroupSlidesIntoTheTappedTileThroughTheNearerCell) {
  // The fives and sixes alternate so that no pair stands beside the group of threes in the bottom
  // row.
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {3, 3, 3, 2, 1}});
  board::Tile& far = At(0, 2);
  const engine::Vector3 nearCell = GameBoard().gridPos(0, 1);
  const engine::Vector3 target = GameBoard().gridPos(0, 0);

  TapCell(0, 0);
  EXPECT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
  // Three tiles of 3 give 9, already at the tap; the check at the end shows that the finished
  // merge adds nothing more.
  EXPECT_EQ(Components::GameData.score, 9);
  EXPECT_EQ(GameBoard().undoCount, 1);
  bool passedNearCell = false;
  StepWhileMerging([&] {
    const engine::Vector3 p = far.transform->position();
    EXPECT_EQ(p.y, target.y) << "the slide stays in its row";
    // The far tile moves left from column 2, so an x at or below that of column 1 means it has
    // reached the nearer cell.
    passedNearCell = passedNearCell || p.x <= nearCell.x;
  });
  EXPECT_TRUE(passedNearCell);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(0, 0).number, 4);
  EXPECT_EQ(Components::GameData.score, 9);
  // Index 4 is the bottom row here. Columns 3 and 4 lost no tile, so their numbers must be
  // unchanged.
  EXPECT_EQ(CurrentBoard()[4][3], 2);
  EXPECT_EQ(CurrentBoard()[4][4], 1);
}

TEST_F(PlayControllerTest, TheFarEndOfAnLBendsAtTheCornerAndStillTakesTheMergeTime) {
  // The pair of sixes at the top right outlasts the refill, so the game goes on whatever
  // drops in.
  SetBoard({{5, 6, 5, 6, 6}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 2, 6, 5, 6}, {2, 2, 1, 6, 5}});
  // From the tapped [0, 0] the search reaches [0, 1] first and [1, 1] through it.
  board::Tile& far = At(1, 1);
  const engine::Vector3 corner = GameBoard().gridPos(0, 1);
  const engine::Vector3 target = GameBoard().gridPos(0, 0);

  TapCell(0, 0);
  // The 1 stands for the frame that TapCell steps itself before the watching starts.
  int frames = 1 + StepWhileMerging([&] {
                 const engine::Vector3 p = far.transform->position();
                 // The path has two legs: down the corner's column, then along the target's row. A
                 // straight diagonal slide would meet neither condition.
                 EXPECT_TRUE(p.x == corner.x || p.y == target.y) << "off the path at (" << p.x << ", " << p.y << ")";
                 EXPECT_NE(p, target) << "the far member arrives with the rest, not before";
               });
  // A merge time of 0.15 s gives 9 frames at 60 per second; the half rounds to the nearest frame,
  // and the check below allows one frame more.
  const int mergeFrames = static_cast<int>(Data().timeMergeTile * 60.0f + 0.5f);
  EXPECT_GE(frames, mergeFrames);
  EXPECT_LE(frames, mergeFrames + 1);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(0, 0).number, 3);
  EXPECT_EQ(Components::GameData.score, 6);
}

// A path of three legs: [1, 2] -> [1, 1] -> [0, 1] -> the tapped [0, 0].
const Picture kZigzag = {{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 2, 2, 5, 6}, {2, 2, 1, 6, 5}};

TEST_F(PlayControllerTest, AtAVeryLowFrameRateASlidePassesSeveralBendsInOneFrame) {
  SetBoard(kZigzag);
  board::Tile& far = At(1, 2);
  const engine::Vector3 lastBend = GameBoard().gridPos(0, 1);
  const engine::Vector3 target = GameBoard().gridPos(0, 0);

  // 0.12 s is four fifths of the merge time: 2.4 of the path's 3 cells.
  TapCell(0, 0, 0.12f);
  const engine::Vector3 p = far.transform->position();
  EXPECT_EQ(p.y, target.y) << "both bends passed within the first frame";
  // 2.4 cells are two full legs and 0.4 of the last one, so the tile must be strictly between the
  // last bend and the target.
  EXPECT_LT(p.x, lastBend.x);
  EXPECT_GT(p.x, target.x);
  engine::FrameLoop::Step(0.12f);
  // Two frames make 0.24 s, more than the whole merge time of 0.15 s.
  EXPECT_FALSE(Play().IsMoving()) << "the merge completes in the second frame";
  EXPECT_EQ(Components::GameData.score, 8);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(0, 0).number, 3);
}

TEST_F(PlayControllerTest, ASlideCarriesItsStepPastEveryWaypointAndStopsExactlyOnTheTarget) {
  SetBoard(kZigzag);
  board::Tile& tapped = At(0, 0);
  board::Tile& far = At(1, 2);
  // The old links are cleared and the path is then laid by hand: tileMoveBefore of a tile points
  // at the next tile on the way to the tapped one.
  Play().ResetLastMove();
  far.tileMoveBefore = &At(1, 1);
  At(1, 1).tileMoveBefore = &At(0, 1);
  At(0, 1).tileMoveBefore = &tapped;
  const engine::Vector3 target = GameBoard().gridPos(0, 0);
  const float cell = GameBoard().playArea.gridSize.x;

  // Started on its own, the slide completes no merge: only its path is watched.
  engine::Routines::Start(&Play(), Play().IEMoveSameTile(&far, &tapped));
  // The first step runs at once, with the frame time of the last frame.
  const engine::Vector3 afterStart = far.transform->position();
  // At 60 frames per second the three cells take 9 frames, so one frame covers 3/9 of a cell.
  EXPECT_NEAR(afterStart.x, GameBoard().gridPos(1, 2).x - cell * (3.0f / 9.0f), 1e-4f);
  engine::FrameLoop::Step(0.12f);
  const engine::Vector3 p = far.transform->position();
  EXPECT_EQ(p.y, target.y);
  // The tile has gone 1/3 + 2.4 cells, about 2.73 of 3. Two of them were spent on the first legs,
  // so about 0.27 of a cell is left before the target.
  EXPECT_NEAR(p.x, target.x + cell * (1.0f - 2.4f + 2.0f - 1.0f / 3.0f), 1e-4f);
  engine::FrameLoop::Step(0.12f);
  // The step is longer than the distance left. Exact equality is asked for, so the slide has to
  // stop on the target and not run past it.
  EXPECT_EQ(far.transform->position(), target);
}

TEST_F(PlayControllerTest, TilesTouchingOnlyAtACornerDoNotMerge) {
  const Picture picture = {{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {2, 6, 5, 6, 5}, {1, 2, 1, 5, 6}};
  SetBoard(picture);
  // The count is kept so that the last check can show that the tap asked for no refill.
  const auto fills = Components::MapTileFill.Count();
  TapCell(0, 1);
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
  EXPECT_FALSE(Play().IsMoving());
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(GameBoard().undoCount, 0);
  EXPECT_EQ(CurrentBoard(), picture);
  EXPECT_EQ(Components::MapTileFill.Count(), fills);
}

TEST_F(PlayControllerTest, ALoneTapAnswersWithItsClipAndAShortShakeAndKeepsTheStarMarker) {
  const Picture picture = {{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 3, 3}};
  SetBoard(picture);
  board::Tile& highest = At(1, 0);
  ASSERT_EQ(highest.number, GameBoard().maxNumber);
  ASSERT_TRUE(highest.star->activeSelf());
  // The marker's order is read before the shake. While it runs, the face and the text must stay
  // below this value, and afterwards they must be back at the orders from the settings.
  const int starOrder = highest.star->GetComponent<engine::SpriteRenderer>()->sortingOrder();
  // Clips played before the tap would otherwise be in the list compared below.
  engine::AudioDevice::ClearPlayedClipNames();

  TapCell(1, 0);
  EXPECT_EQ(engine::AudioDevice::PlayedClipNames(), (std::vector<std::string>{"wrong.wav"}));
  float widest = 0.0f;
  const int frames = StepWhileShaking([&] {
    widest = std::max(widest, std::abs(highest.transform->rotation().AngleZDegrees()));
    EXPECT_TRUE(highest.star->activeSelf());
    EXPECT_GT(starOrder, highest.renderer->sortingOrder()) << "the marker is drawn over the face";
    EXPECT_GT(starOrder, highest.textMeshRender->sortingOrder());
  });
  EXPECT_GT(widest, 1.0f) << "the tile shakes";
  EXPECT_LT(widest, 10.0f) << "a small shake";
  // 15 frames at 60 per second are 0.25 s.
  EXPECT_LE(frames, 15) << "over in a quarter of a second";
  EXPECT_EQ(highest.transform->rotation(), engine::Quaternion::Identity());
  EXPECT_EQ(highest.renderer->sortingOrder(), Data().sortOrderTile);
  EXPECT_EQ(highest.textMeshRender->sortingOrder(), Data().sortOrderTileText);
  EXPECT_EQ(CurrentBoard(), picture);
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
}

TEST_F(PlayControllerTest, AMergeTappedDuringAShakeSetsTheShakenTileUpright) {
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 3, 3}});
  const board::Tile& lone = At(1, 0);
  TapCell(1, 0);
  // Two frames bring the tile into the middle of its shake, so the tap below really interrupts
  // one.
  engine::FrameLoop::StepFrames(2);
  ASSERT_TRUE(Play().IsShaking());
  TapCell(0, 3);
  EXPECT_FALSE(Play().IsShaking());
  // The shaken tile stands in column 0, away from the merging pair, so it is upright because the
  // shake was ended, not because the tile was replaced.
  EXPECT_EQ(lone.transform->rotation(), engine::Quaternion::Identity());
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(0, 3).number, 4);
}

TEST_F(PlayControllerTest, ATapPicksTheCellAboveOrRightOfABoundaryAndTheNearestEdgeCellOffTheBoard) {
  const board::PlayArea& area = GameBoard().playArea;
  // The offset is the board's lower-left corner, from which the cases measure in whole or half
  // cells.
  const float x0 = area.offset.x;
  const float y0 = area.offset.y;
  const float cell = area.gridSize.x;
  struct Case {
    const char* what;
    float x, y;
    std::int32_t row, col;
  } cases[] = {
      {"on the line between rows 2 and 3", x0 + cell * 0.5f, y0 + cell * 3.0f, 3, 0},
      {"on the line between columns 1 and 2", x0 + cell * 2.0f, y0 + cell * 0.5f, 0, 2},
      {"on the crossing of two lines", x0 + cell * 4.0f, y0 + cell * 4.0f, 4, 4},
      {"on the board's lower-left corner", x0, y0, 0, 0},
      {"below and left of the board", x0 - 3.0f, y0 - 3.0f, 0, 0},
      {"above and right of the board", x0 + cell * 9.0f, y0 + cell * 9.0f, 4, 4},
  };
  for (const Case& c : cases) {
    // -1 is no valid cell, so a result that GetCell failed to write would be noticed.
    std::int32_t row = -1;
    std::int32_t col = -1;
    // A point 3.0 cells up belongs to row 3, the cell above the line. Points 3 units below and 9
    // cells above the corner are held to rows 0 and 4.
    gameplay::PlayController::GetCell(GameBoard(), {c.x, c.y, 0.0f}, row, col);
    EXPECT_EQ(row, c.row) << c.what;
    EXPECT_EQ(col, c.col) << c.what;
  }
}

TEST_F(PlayControllerTest, ATapThroughTheButtonReachesTheCellUnderIt) {
  const Picture picture = {{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 4, 4, 6}, {5, 6, 5, 6, 5}};
  SetBoard(picture);
  // Just inside the upper-right corner of cell [1, 3]: its pair merges into it.
  const engine::Vector3 centre = GameBoard().gridPos(1, 3);
  // Nine tenths of the way to the corner is still inside the cell. The cells above and to the
  // right hold a lone 6, so a tap that landed there would merge nothing.
  const float nearlyHalf = GameBoard().playArea.halfGridSize.x * 0.9f;
  TapWorld({centre.x + nearlyHalf, centre.y + nearlyHalf, 0.0f});
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(1, 3).number, 5);
  EXPECT_EQ(Components::GameData.score, 8);
}

TEST_F(PlayControllerTest, ANewHighestNumberMakesTheSmallestVanishAfterTheScoreIsTaken) {
  // The two sevens make an 8, above the highest number so far, and the four ones are the smallest
  // on the board. None of the ones touch, so they can leave only by vanishing.
  SetBoard({{1, 6, 5, 6, 1}, {6, 5, 6, 5, 6}, {5, 1, 5, 6, 5}, {6, 5, 6, 5, 6}, {7, 7, 5, 6, 1}});
  std::set<std::int32_t> ones;
  for (const std::int32_t id : TileIds())
    if (Components::MapTile.Get(id)->number == 1) ones.insert(id);
  ASSERT_EQ(ones.size(), 4u);
  const std::set<std::int32_t> before = TileIds();

  TapCell(0, 0);
  EXPECT_EQ(Components::GameData.score, 14);
  const board::Tile& aOne = *Components::MapTile.Get(*ones.begin());
  float lastScale = aOne.transform->localScale().x;
  bool shrank = false;
  StepWhileMerging([&] {
    // The tile is removed from the map while the merge still runs, and its reference must not be
    // read after that.
    if (!Components::MapTile.IsContain(*ones.begin())) return;
    const float scale = aOne.transform->localScale().x;
    EXPECT_LE(scale, lastScale);
    shrank = shrank || scale < lastScale;
    lastScale = scale;
  });
  EXPECT_TRUE(shrank);
  for (const std::int32_t id : ones) EXPECT_FALSE(Components::MapTile.IsContain(id));
  int dropped = 0;
  // Counts ids that were not on the board before the tap. One of the two sevens is used up and
  // four ones vanish, so five new tiles come in.
  for (const std::int32_t id : TileIds()) dropped += before.count(id) == 0 ? 1 : 0;
  EXPECT_EQ(dropped, 1 + 4) << "the merged 7 and every 1 are refilled";

  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(0, 0).number, 8);
  EXPECT_EQ(GameBoard().maxNumber, 8);
  // Still the 14 of the two sevens: the vanished ones add nothing.
  EXPECT_EQ(Components::GameData.score, 14);
  EXPECT_EQ(Components::GameData.bestNumber, 8);
}

TEST_F(PlayControllerTest, OnABoardOfOneNumberTheWholeBoardSlidesIntoTheTappedTile) {
  SetBoard(Picture(5, std::vector<std::int32_t>(5, 2)));
  board::Tile* tapped = &At(2, 2);
  // The id is the key of the tile map, so it can show after the merge that the tapped tile itself
  // survived.
  const std::int32_t tappedId = tapped->transform->gameObject()->GetInstanceID();

  TapCell(2, 2);
  // 25 tiles of 2 give 50.
  EXPECT_EQ(Components::GameData.score, 50);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_TRUE(Components::MapTile.IsContain(tappedId));
  EXPECT_EQ(tapped->number, 3);
  EXPECT_EQ(&At(0, 2), tapped) << "the tapped tile falls to the bottom of its emptied column";
  EXPECT_EQ(Components::MapTile.Count(), 25u);
}

TEST_F(PlayControllerTest, TapsWhileANewBoardGrowsInAreIgnored) {
  // A restart from the pause panel leaves the state at PLAY while the board appears.
  ASSERT_EQ(Components::GameData.state, board::GameState::PLAY);
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  // Makes sure the taps below fall into the time when the board appears; the PLAY state alone
  // would not hold them back.
  ASSERT_TRUE(Spawn().IsBoardAppearing());
  for (std::int32_t row = 0; row < 5; ++row) TapCell(row, row);
  EXPECT_FALSE(Play().IsMoving());
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(GameBoard().undoCount, 0);
  EXPECT_TRUE(StepUntilAtRest());
}

TEST_F(PlayControllerTest, TapsDuringAMoveAreIgnored) {
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {3, 3, 5, 2, 2}});
  TapCell(0, 0);
  // The pair of twos could merge, so a tap that was accepted would raise the score from 6 to 10
  // and add a second undo step.
  TapCell(0, 3);
  EXPECT_EQ(Components::GameData.score, 6);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(GameBoard().undoCount, 1);
}

// What a player's finger does on the board that is no tap: the board stays as it is, and
// a plain tap after it still merges.
TEST_F(PlayControllerTest, ASwipeALongPressOrASecondFingerMergesNothing) {
  const Picture picture = {{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {3, 3, 5, 2, 2}};
  const engine::Vector3 threes = GameBoard().gridPos(0, 0);
  const engine::Vector3 twos = GameBoard().gridPos(0, 3);
  // Either side of the line between the pair of twos, a few pixels apart.
  const float line = twos.x + GameBoard().playArea.halfGridSize.x;
  // The distance between two neighbouring screen pixels, converted to world units, times three.
  // This keeps the offset a few pixels wide whatever the camera shows.
  const float aFewPixels = 3.0f * (engine::Camera::main()->ScreenToWorldPoint({1, 0, 0}).x -
                                   engine::Camera::main()->ScreenToWorldPoint({0, 0, 0}).x);
  const engine::Vector3 leftOfLine{line - aFewPixels, twos.y, 0.0f};
  const engine::Vector3 rightOfLine{line + aFewPixels, twos.y, 0.0f};
  constexpr engine::PointerId kFinger{true, 1};
  constexpr engine::PointerId kOtherFinger{true, 2};
  struct Act {
    bool down;
    engine::Vector3 at;
    engine::PointerId pointer;
    // An act is followed by one frame unless it says otherwise; 36 frames at 60 per second hold
    // the press for 0.6 s.
    int framesAfter = 1;
  };
  const struct Case {
    const char* what;
    std::vector<Act> acts;
  } cases[] = {
      {"pressed on the threes, lifted on the twos", {{true, threes, kFinger}, {false, twos, kFinger}}},
      {"pressed and lifted either side of a cell's edge", {{true, leftOfLine, kFinger}, {false, rightOfLine, kFinger}}},
      {"held on the twos for 0.6 s", {{true, twos, kFinger, 36}, {false, twos, kFinger}}},
      {"a second finger on the threes while one is on the twos",
       {{true, twos, kFinger}, {true, threes, kOtherFinger}, {false, twos, kFinger}, {false, threes, kOtherFinger}}},
  };
  for (const Case& c : cases) {
    SetBoard(picture);
    for (const Act& act : c.acts) {
      const engine::Vector2 window = WindowPoint(act.at);
      // The input is fed in as single presses and lifts at window points, since a helper that does
      // a whole tap could not express a swipe or two fingers at once.
      engine::Input::OnPointer(window.x, window.y, act.down, act.pointer, engine::FrameTime::realtimeSinceStartup());
      engine::FrameLoop::StepFrames(act.framesAfter);
    }
    EXPECT_FALSE(Play().IsMoving()) << c.what;
    // No shake either: the gesture is not even taken as a tap on a lone tile.
    EXPECT_FALSE(Play().IsShaking()) << c.what;
    ASSERT_TRUE(StepUntilAtRest()) << c.what;
    EXPECT_EQ(CurrentBoard(), picture) << c.what;
    EXPECT_EQ(Components::GameData.score, 0) << c.what;
    EXPECT_EQ(GameBoard().undoCount, 0) << c.what;
  }
  // Uses a point from the swipe case, now pressed and lifted in one place. The twos merge into [0,
  // 4] for 2 + 2 = 4, so it was the movement that was refused, not the position.
  TapWorld(rightOfLine);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(0, 4).number, 3) << "a tap a few pixels from an edge is still a tap";
  EXPECT_EQ(Components::GameData.score, 4);
}

}  // namespace
