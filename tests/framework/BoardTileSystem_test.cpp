/*
 * Checks the rules that fill, paint, link and clear the game board. The system works on shared
 * state: the board and the maps of tiles and connectors in Components, and the random numbers of
 * the Record system. Tests therefore lay out a board, call the system, and read the result from
 * that state and from the pools to which removed objects return. The order matters in places: the
 * highest number is updated before the tiles are repainted, and free pool objects are counted
 * before anything is removed.
 */
#include "framework/BoardTileSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/BoardFixture.h"
#include "board/Grid.h"
#include "framework/IGameUI.h"
#include "framework/IProgressSaver.h"
#include "framework/Systems.h"
#include "persistence/DataController.h"
#include "ui/UIController.h"

namespace {

using boardtest::BoardFixture;
using boardtest::Picture;
using framework::Components;

framework::BoardTileSystem& System() { return framework::Systems::BoardTile(); }

TEST(BoardTileSystemStartTest, NewBoardsHaveTheirShapeOverManySeeds) {
  for (const std::int32_t size : {2, 3, 4, 5, 6, 8}) {
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
      // Seeding the shared generator makes each board repeatable, so the size and seed in a
      // failure message are enough to get the same board again.
      framework::Systems::Record().Random().Seed(seed);
      const board::Grid<std::int32_t> grid = System().GetStartNumbers(size);
      ASSERT_EQ(grid.rows(), size);
      ASSERT_EQ(grid.cols(), size);
      // Ordered by number, so the first and last entries are the smallest and largest on the
      // board. They are checked before any lookup with [], which adds a zero entry for a number
      // that is absent and could so become an end itself.
      std::map<std::int32_t, std::int32_t> counts;
      for (const std::int32_t n : grid.cells()) ++counts[n];
      const auto where = "size " + std::to_string(size) + " seed " + std::to_string(seed);
      EXPECT_EQ(counts.begin()->first, 1) << where;
      EXPECT_EQ(counts.rbegin()->first, size + 1) << where;
      EXPECT_EQ(counts[size + 1], 1) << where;
      EXPECT_GE(counts[1], size - 1) << where;
      // At most one of the numbers from 2 to size may be absent from a board. The larger a number,
      // the fewer copies it may have: on size 5 the limits for 2, 3, 4 and 5 are 8, 6, 4 and 2.
      int missing = 0;
      for (std::int32_t v = 2; v <= size; ++v) {
        EXPECT_LE(counts[v], 2 * (size - v) + 2) << where << " number " << v;
        if (counts[v] == 0) ++missing;
      }
      EXPECT_LE(missing, 1) << where;
    }
  }
}

TEST(BoardTileSystemStartTest, SmallBoardsAndTheSpreadOfNumbers) {
  // With a single cell there is room only for the largest number, size + 1 = 2. Size 0 gives an
  // empty grid.
  EXPECT_EQ(System().GetStartNumbers(1).cells(), std::vector<std::int32_t>{2});
  EXPECT_TRUE(System().GetStartNumbers(0).empty());

  // The six lands on every cell over enough boards: the bag is really shuffled.
  std::set<std::pair<int, int>> sixes;
  // The limit for the number 5 on a board of size 5 is 2 * (5 - 5) + 2 = 2. Over enough seeds each
  // count from 0 to 2 has to turn up, and no other.
  std::set<int> fiveCounts;
  for (std::uint64_t seed = 0; seed < 2000; ++seed) {
    framework::Systems::Record().Random().Seed(seed);
    const auto grid = System().GetStartNumbers(5);
    int fives = 0;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col) {
        if (grid(row, col) == 6) sixes.insert({row, col});
        if (grid(row, col) == 5) ++fives;
      }
    fiveCounts.insert(fives);
  }
  EXPECT_EQ(sixes.size(), 25u);
  EXPECT_EQ(fiveCounts, (std::set<int>{0, 1, 2}));
}

TEST(BoardTileSystemLookTest, SafeIdWrapsOnlyPastTheEnd) {
  struct Case {
    std::int32_t id, length, expected;
  };
  // An id past the end wraps round by the length: 25 of 12 gives 25 - 24 = 1. A length of 0 gives
  // 0, where a plain remainder would divide by zero.
  const Case cases[] = {{0, 12, 0}, {11, 12, 11}, {12, 12, 0}, {23, 12, 11}, {25, 12, 1}, {3, 1, 0}, {4, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(framework::BoardTileSystem::GetSafeId(c.id, c.length), c.expected) << c.id << " of " << c.length;
}

class BoardTileSystemTest : public BoardFixture {};

TEST_F(BoardTileSystemTest, LooksOfANumberRepeatPastTheEndOfTheirArray) {
  const board::Board& b = Components::GameBoard;
  // Numbers start at 1 and the array at 0, so a number looks up index number - 1, wrapped by the
  // 12 looks: 13 gives 12, which wraps to 0, and 24 gives 23, which wraps to 11.
  EXPECT_EQ(System().GetColorNumber(1, b), &m_Faces[0]);
  EXPECT_EQ(System().GetColorNumber(13, b), &m_Faces[0]);
  EXPECT_EQ(System().GetColorNumber(24, b), &m_Faces[11]);
  EXPECT_EQ(System().GetColorTextNumber(14, b), m_Data.colorNumbersInside[1]);

  // Connectors: both arrays are indexed by the length of colorFills.
  m_Data.colorFills.resize(5);
  // With the length cut to 5, number 6 gives index 5, which wraps to 0, and number 4 gives index
  // 3. The flag picks the horizontal connectors over the vertical ones.
  EXPECT_EQ(System().GetColorFillNumber(6, b, false), &m_FillsV[0]);
  EXPECT_EQ(System().GetColorFillNumber(6, b, true), &m_FillsH[0]);
  EXPECT_EQ(System().GetColorFillNumber(4, b, true), &m_FillsH[3]);

  // Text colours wrap by their own length.
  m_Data.colorNumbersInside.resize(3);
  // Number 4 gives index 3, which wraps to 0 in an array of 3, whatever the length of the other
  // arrays.
  EXPECT_EQ(System().GetColorTextNumber(4, b), m_Data.colorNumbersInside[0]);

  // Emptied first, so that the single entry expected below can only come from the lookup of number
  // 0.
  engine::Debug::ClearHistory();
  EXPECT_EQ(System().GetColorNumber(0, b), nullptr);
  EXPECT_EQ(engine::Debug::History().size(), 1u) << "a number below 1 has no look";
}

TEST_F(BoardTileSystemTest, SetTileNumberMarksOnlyItsOwnTileUntilTheBoardIsRefreshed) {
  // The picture is written with the top row first, while row 0 of the board is the bottom one. So
  // At(0, 1) is the 4 and At(0, 2) the 6 of the last line, and At(2, 0) is the 1 at the top left.
  LayOut({{1, 2, 3}, {2, 6, 1}, {1, 4, 6}});
  // This order is needed: the repaint shows the marker on tiles that hold the highest number, so
  // that number has to be current first.
  System().UpdateMaxNumber();
  System().UpdateAllColorNumber();
  ASSERT_EQ(Components::GameBoard.maxNumber, 6);
  EXPECT_TRUE(At(0, 2).star->activeSelf());
  EXPECT_TRUE(At(1, 1).star->activeSelf());
  EXPECT_FALSE(At(0, 1).star->activeSelf());
  EXPECT_EQ(At(0, 1).textMesh->text(), "4");
  EXPECT_EQ(At(0, 1).renderer->sprite(), &m_Faces[3]);

  board::Tile& raised = At(2, 0);
  // The 1 becomes a 7 and is marked at once, although the board's highest number is still 6. Until
  // the refresh, the new tile and both old sixes carry the marker.
  System().SetTileNumber(raised, 7);
  EXPECT_EQ(raised.number, 7);
  EXPECT_EQ(raised.textMesh->text(), "7");
  EXPECT_EQ(raised.renderer->sprite(), &m_Faces[6]);
  EXPECT_EQ(raised.textMesh->color(), m_Data.colorNumbersInside[6]);
  EXPECT_TRUE(raised.star->activeSelf());
  EXPECT_EQ(Components::GameBoard.maxNumber, 6) << "SetTileNumber leaves the highest number alone";
  EXPECT_TRUE(At(0, 2).star->activeSelf()) << "the other markers wait for the refresh";
  EXPECT_TRUE(At(1, 1).star->activeSelf());

  System().UpdateMaxNumber();
  System().UpdateAllColorNumber();
  EXPECT_EQ(Components::GameBoard.maxNumber, 7);
  EXPECT_TRUE(raised.star->activeSelf());
  EXPECT_FALSE(At(0, 2).star->activeSelf());
  EXPECT_FALSE(At(1, 1).star->activeSelf());

  // A tile equal to the highest number shows the marker too.
  System().ShowIsMaxNumber(At(0, 0), Components::GameBoard);
  EXPECT_FALSE(At(0, 0).star->activeSelf());
  // The number is written straight into the tile, past SetTileNumber, so that only the call below
  // can switch the marker on.
  At(0, 0).number = 7;
  System().ShowIsMaxNumber(At(0, 0), Components::GameBoard);
  EXPECT_TRUE(At(0, 0).star->activeSelf());
}

TEST_F(BoardTileSystemTest, HighestAndLowestNumbers) {
  LayOut({{3, 2, 3}, {2, 5, 4}, {9, 4, 2}});
  System().UpdateMaxNumber();
  EXPECT_EQ(Components::GameBoard.maxNumber, 9);
  EXPECT_EQ(System().GetMinNumber(), 2);

  // One row and column larger than the board of size 3: the 8 at (2, 1) lies within the board and
  // counts, the 50 at (3, 3) does not.
  board::Grid<std::int32_t> numbers(4, 4);
  numbers(3, 3) = 50;  // outside the board's size: not read
  numbers(2, 1) = 8;
  EXPECT_EQ(System().GetMaxNumber(numbers), 8);
  EXPECT_EQ(System().GetMaxNumber(board::Grid<std::int32_t>(3, 3)), 1) << "at least 1";
  EXPECT_EQ(System().GetMaxNumber(board::Grid<std::int32_t>(2, 2)), 1)
      << "a smaller grid is read only as far as it goes";

  EmptyStore();
  System().UpdateMaxNumber();
  EXPECT_EQ(Components::GameBoard.maxNumber, 1) << "an empty board's highest number is 1";
}

TEST_F(BoardTileSystemTest, BestNumberRisesOnlyWhenBeatenAndTheRefreshRunsAlways) {
  // The controllers are on the scene and in the registry: the calls reach them.
  auto* host = engine::GameObject::Create("controllers");
  // The rules reach them under the interfaces they register themselves with.
  framework::Controllers::Add<framework::IGameUI>(host->AddComponent<ui::UIController>());
  framework::Controllers::Add<framework::IProgressSaver>(host->AddComponent<persistence::DataController>());

  struct Case {
    std::int32_t best;
    bool wasNewBest;
    std::int32_t max;
    std::int32_t bestAfter;
    bool newBestAfter;
  };
  // A higher number raises the best and sets the flag; an equal or lower one changes neither. The
  // third case shows that a flag set earlier is kept and not cleared.
  const Case cases[] = {
      {7, false, 8, 8, true}, {8, false, 8, 8, false}, {9, true, 8, 9, true}, {9, false, 8, 9, false}};
  for (const Case& c : cases) {
    Components::GameData.bestNumber = c.best;
    Components::GameData.isNewBest = c.wasNewBest;
    Components::GameBoard.maxNumber = c.max;
    System().UpdateBestNumber();
    EXPECT_EQ(Components::GameData.bestNumber, c.bestAfter) << c.best << " against " << c.max;
    EXPECT_EQ(Components::GameData.isNewBest, c.newBestAfter) << c.best << " against " << c.max;
  }

  // Without them the calls are skipped and the rule still runs.
  framework::Controllers::Clear();
  Components::GameBoard.maxNumber = 12;
  System().UpdateBestNumber();
  EXPECT_EQ(Components::GameData.bestNumber, 12);
}

TEST_F(BoardTileSystemTest, NeighbourLinksStopAtTheEdgesOfTheBoard) {
  LayOut(Picture(5, std::vector<std::int32_t>(5, 1)));
  struct Link {
    int row, col;  // -1: empty
  };
  struct Case {
    int row, col;
    Link north, south, east, west, northEast, southWest;
  };
  const Link none{-1, -1};
  // Row numbers grow to the north and column numbers to the east, so the north-east of [2, 2] is
  // [3, 3]. The cases take the four corners, the middle, and one cell each on the north and west
  // edges.
  const Case cases[] = {
      {0, 4, {1, 4}, none, none, {0, 3}, none, none},         {0, 0, {1, 0}, none, {0, 1}, none, {1, 1}, none},
      {4, 0, none, {3, 0}, {4, 1}, none, none, none},         {4, 4, none, {3, 4}, none, {4, 3}, none, {3, 3}},
      {2, 2, {3, 2}, {1, 2}, {2, 3}, {2, 1}, {3, 3}, {1, 1}}, {4, 2, none, {3, 2}, {4, 3}, {4, 1}, none, {3, 1}},
      {2, 0, {3, 0}, {1, 0}, {2, 1}, none, {3, 1}, none},
  };
  const auto expect = [this](const board::Tile* actual, Link link, const char* direction, const Case& c) {
    // At() is called only for a real cell; a row of -1 stands for a link that must be null.
    const board::Tile* wanted = link.row < 0 ? nullptr : &At(link.row, link.col);
    EXPECT_EQ(actual, wanted) << direction << " of [" << c.row << ", " << c.col << "]";
  };
  for (const Case& c : cases) {
    const board::Tile& t = At(c.row, c.col);
    expect(t.tileNorth, c.north, "North", c);
    expect(t.tileSouth, c.south, "South", c);
    expect(t.tileEast, c.east, "East", c);
    expect(t.tileWest, c.west, "West", c);
    expect(t.tileNorthEast, c.northEast, "NorthEast", c);
    expect(t.tileSouthWest, c.southWest, "SouthWest", c);
  }

  // A refill puts new tiles in the cells; a second pass forgets the old ones.
  board::Tile& old = At(1, 1);
  board::Tile& fresh = MakeTile(1, 1, 2);
  // Links are not updated when a tile is put into a cell, so this pass has to run again after a
  // refill. The checks below look at the new tile from the north, from the south-west and from the
  // east.
  System().SetNeighbourTile(Components::GameBoard);
  EXPECT_EQ(At(2, 1).tileSouth, &fresh);
  EXPECT_EQ(At(0, 0).tileNorthEast, &fresh);
  EXPECT_NE(At(1, 2).tileWest, &old);
}

TEST_F(BoardTileSystemTest, SortOrdersGoBackToRest) {
  LayOut({{1, 2}, {3, 4}});
  // Raises one tile the way a tile drawn above the others would be. At rest the face has order 2
  // and its text 3, so the number stays in front of its own face.
  At(0, 1).renderer->SetSortingOrder(10);
  At(0, 1).textMeshRender->SetSortingOrder(11);
  System().ResetAllTileSortOrder(m_Data);
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    EXPECT_EQ(Components::MapTile.Get(id)->renderer->sortingOrder(), 2);
    EXPECT_EQ(Components::MapTile.Get(id)->textMeshRender->sortingOrder(), 3);
  }
}

// Whether a tile still has its connector in a direction, on both sides of the pair.
void ExpectLinked(const board::Tile& tile, board::TileFill* board::Tile::*fill, board::TileFill* board::Tile::*back,
                  board::Tile* board::Tile::*neighbour, bool linked, const std::string& what) {
  // A connector is shared by two tiles: the tile holds it in one direction and the neighbour in
  // the opposite one. Both have to point to the same object, which is still registered in the map,
  // or both have to be null. The neighbour itself must exist in either case, so callers leave out
  // directions that lead off the board.
  const board::Tile* other = tile.*neighbour;
  ASSERT_NE(other, nullptr) << what;
  if (linked) {
    ASSERT_NE(tile.*fill, nullptr) << what;
    EXPECT_EQ(tile.*fill, other->*back) << what;
    EXPECT_TRUE(Components::MapTileFill.IsContain((tile.*fill)->transform->gameObject()->GetInstanceID())) << what;
  } else {
    EXPECT_EQ(tile.*fill, nullptr) << what;
    EXPECT_EQ(other->*back, nullptr) << what;
  }
}

TEST_F(BoardTileSystemTest, MovingColumnLosesEveryConnectorAndTheOthersKeepTheirs) {
  LayOut(Picture(5, std::vector<std::int32_t>(5, 1)));
  ConnectEverything();
  ASSERT_EQ(Components::MapTileFill.Count(), 56u);  // 20 vertical, 20 horizontal, 16 blocks
  // Only the bottom tile is marked, yet the tiles above it move along, so the whole of column 2
  // has to lose its connectors.
  At(0, 2).isMove = true;
  const std::size_t freeBefore = FreeFills();

  System().RemoveAllMoveTileFill(nullptr, false, 1);

  // Column 2: 4 vertical, 10 horizontal to columns 1 and 3, 8 blocks on either side.
  EXPECT_EQ(Components::MapTileFill.Count(), 56u - 22u);
  EXPECT_EQ(FreeFills(), freeBefore + 22u) << "retired connectors go back to their pool";
  using T = board::Tile;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) {
      const T& t = At(row, col);
      const std::string where = "[" + std::to_string(row) + ", " + std::to_string(col) + "]";
      // A connector is checked from its western or southern tile. Those between columns 1 and 2
      // therefore show up at column 1, which is why that column loses its east and north-east
      // links though its tiles stay.
      const bool moving = col == 2;
      if (row < 4) ExpectLinked(t, &T::fillNorth, &T::fillSouth, &T::tileNorth, !moving, where + " North");
      if (col < 4) {
        ExpectLinked(t, &T::fillEast, &T::fillWest, &T::tileEast, !moving && col != 1, where + " East");
      }
      if (row < 4 && col < 4) {
        ExpectLinked(t, &T::fillNorthEast, &T::fillSouthWest, &T::tileNorthEast, col != 1 && col != 2,
                     where + " NorthEast");
      }
    }
  }
}

TEST_F(BoardTileSystemTest, VanishingSmallestNumberTakesTheTilesAboveItAlong) {
  LayOut({{2, 2, 2}, {1, 2, 2}, {2, 2, 2}});
  ConnectEverything();
  // The flag asks for tiles with the given number, here 1, to vanish. Only [1, 0] holds it; [2, 0]
  // lies above and falls, [0, 0] lies below and stays.
  System().RemoveAllMoveTileFill(nullptr, true, 1);

  using T = board::Tile;
  // [1, 0] vanishes and [2, 0] falls: their connectors go, [0, 0] keeps the ones to stayers.
  ExpectLinked(At(0, 0), &T::fillNorth, &T::fillSouth, &T::tileNorth, false, "[0,0] North");
  ExpectLinked(At(0, 0), &T::fillEast, &T::fillWest, &T::tileEast, true, "[0,0] East");
  // The diagonal block joins [0, 0] and [1, 1]. Both stay, so it stays too, even though the tile
  // between them at [1, 0] goes.
  ExpectLinked(At(0, 0), &T::fillNorthEast, &T::fillSouthWest, &T::tileNorthEast, true, "[0,0] NorthEast");
  ExpectLinked(At(1, 0), &T::fillNorth, &T::fillSouth, &T::tileNorth, false, "[1,0] North");
  ExpectLinked(At(1, 0), &T::fillEast, &T::fillWest, &T::tileEast, false, "[1,0] East");
  ExpectLinked(At(1, 0), &T::fillNorthEast, &T::fillSouthWest, &T::tileNorthEast, false, "[1,0] NorthEast");
  ExpectLinked(At(2, 0), &T::fillEast, &T::fillWest, &T::tileEast, false, "[2,0] East");
  ExpectLinked(At(1, 1), &T::fillNorth, &T::fillSouth, &T::tileNorth, true, "[1,1] North");
  // A full board of size 3 has 6 vertical, 6 horizontal and 4 diagonal connectors, 16 in all. The
  // five lost are those of [1, 0] to the north, east and north-east, [0, 0] to the north and [2,
  // 0] to the east.
  EXPECT_EQ(Components::MapTileFill.Count(), 16u - 5u);

  // Nothing is marked when the smallest number is not asked to vanish.
  const std::size_t left = Components::MapTileFill.Count();
  System().RemoveAllMoveTileFill(nullptr, false, 1);
  EXPECT_EQ(Components::MapTileFill.Count(), left);
}

TEST_F(BoardTileSystemTest, RemoveAllTileFillEmptiesTheMapAndEveryLink) {
  LayOut(Picture(4, std::vector<std::int32_t>(4, 3)));
  ConnectEverything();
  // Both counts are taken before the removal, since the check is that exactly as many connectors
  // reach the pool as were in the map.
  const std::size_t made = Components::MapTileFill.Count();
  const std::size_t freeBefore = FreeFills();
  System().RemoveAllTileFill();
  EXPECT_EQ(Components::MapTileFill.Count(), 0u);
  EXPECT_TRUE(Components::MapTileFill.GetListObjID().empty());
  EXPECT_EQ(FreeFills(), freeBefore + made);
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    const board::Tile& t = *Components::MapTile.Get(id);
    for (const board::TileFill* link :
         {t.fillNorth, t.fillSouth, t.fillEast, t.fillWest, t.fillNorthEast, t.fillSouthWest})
      EXPECT_EQ(link, nullptr);
  }
  EXPECT_EQ(Components::MapTile.Count(), 16u) << "the tiles stay";
}

TEST_F(BoardTileSystemTest, RemovingTilesEmptiesTheirCellsAndGivesTheirObjectsBack) {
  LayOut({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  board::Tile& gone = At(1, 1);
  // The id is read before the removal, because the tile's object goes back to the pool with it and
  // should not be asked afterwards.
  const std::int32_t goneID = gone.transform->gameObject()->GetInstanceID();
  const std::size_t freeBefore = FreeTiles();
  System().RemoveTile(gone);
  EXPECT_EQ(Components::GameBoard.tiles(1, 1), nullptr);
  EXPECT_FALSE(Components::MapTile.IsContain(goneID));
  EXPECT_EQ(Components::MapTile.Count(), 8u);
  EXPECT_EQ(FreeTiles(), freeBefore + 1);
  EXPECT_EQ(At(1, 0).number, 4);

  // RemoveMergeTiles takes the tiles marked as moving, here two opposite corners. With the one
  // removed before, three objects are back in the pool.
  At(0, 0).isMove = true;
  At(2, 2).isMove = true;
  System().RemoveMergeTiles();
  EXPECT_EQ(Components::GameBoard.tiles(0, 0), nullptr);
  EXPECT_EQ(Components::GameBoard.tiles(2, 2), nullptr);
  EXPECT_EQ(Components::MapTile.Count(), 6u);
  EXPECT_EQ(FreeTiles(), freeBefore + 3);

  const board::Tile* const kept = Components::GameBoard.tiles(2, 0);
  // Unlike the two removals above, this one leaves the pointers in the cells. They then refer to
  // tiles already given back, so the cells must not be used until the next layout has filled them.
  System().RemoveAllTile();
  EXPECT_EQ(Components::MapTile.Count(), 0u);
  EXPECT_EQ(FreeTiles(), freeBefore + 9);
  EXPECT_EQ(Components::GameBoard.tiles(2, 0), kept) << "the next layout overwrites the cells";
}

TEST_F(BoardTileSystemTest, StarAwardRangesAtTheirBoundaries) {
  struct Case {
    std::int32_t maxNumber, min, max;
  };
  // Both ends of a range can be drawn. Up to 6 the range is the same, then it rises with each
  // number; from one row to the next the old maximum is mostly the new minimum, as with 27 for 8
  // and 9. The rows for 14 and 20 both run from (n - 1) * 10 to n * 10.
  const Case cases[] = {{1, 10, 15},  {6, 10, 15},   {7, 15, 20},    {8, 20, 27},    {9, 27, 40},   {10, 40, 55},
                        {11, 55, 80}, {12, 80, 100}, {13, 100, 130}, {14, 130, 140}, {20, 190, 200}};
  framework::Systems::Record().Random().Seed(7);
  for (const Case& c : cases) {
    Components::GameBoard.maxNumber = c.maxNumber;
    // Both start just outside the range on the wrong side, 16 and 9 for a range of 10 to 15, so
    // the first award replaces them and an award out of range would show in the result.
    std::int32_t lowest = c.max + 1;
    std::int32_t highest = c.min - 1;
    // The widest range, 100 to 130, has 31 values, so 3000 draws are ample to meet both ends, and
    // the fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 3000; ++i) {
      const std::int32_t award = System().GetStarGameOver();
      lowest = std::min(lowest, award);
      highest = std::max(highest, award);
    }
    EXPECT_EQ(lowest, c.min) << "highest number " << c.maxNumber;
    EXPECT_EQ(highest, c.max) << "highest number " << c.maxNumber;
  }
}

}  // namespace
