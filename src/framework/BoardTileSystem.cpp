/*
 * Works out what the tiles of the board show and how they are linked, retired and recorded for
 * undo. Tiles are reached in two ways, by identity through Components::MapTile and by cell through
 * GameBoard.tiles, so removing one tile has to deal with both. After numbers change,
 * UpdateMaxNumber comes first, because star markers, GetMinNumber and UpdateBestNumber all read
 * GameBoard.maxNumber. SetNeighbourTile must have linked the present layout before
 * RemoveAllMoveTileFill follows those links, and that call needs the moving tiles still in their
 * cells. The undo history is an array with the newest step at index 0, shifted by one place on
 * each save and load.
 */
#include "framework/BoardTileSystem.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardData.h"
#include "board/Game.h"
#include "board/RulesGame.h"
#include "board/Tile.h"
#include "board/TileFill.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/IGameUI.h"
#include "framework/IProgressSaver.h"
#include "framework/StringHelper.h"
#include "framework/TemplateHelper.h"

namespace framework {

using board::Board;
using board::BoardData;
using board::Game;
using board::Grid;
using board::kMaxTargetNumber;
using board::kMaxTileNumber;
using board::RulesGame;
using board::Tile;
using board::TileFill;
using board::Undo;

namespace {

// North is one row up and East one column up. Only one diagonal exists, matching the six neighbour
// and six connector links of a tile.
enum class Direction { North, South, East, West, NorthEast, SouthWest };

// The points and records of a step; its grid is copied cell by cell, in place.
void CopyPoints(const Undo& from, Undo& to) {
  to.score = from.score;
  to.bestScore = from.bestScore;
  to.bestNumber = from.bestNumber;
  to.isNewBest = from.isNewBest;
}

// The order in which a moving tile gives up its connectors.
constexpr Direction kDirections[] = {Direction::North, Direction::South,     Direction::East,
                                     Direction::West,  Direction::NorthEast, Direction::SouthWest};

// A connector is linked from both tiles it joins, so the slot to clear on the neighbour is the one
// facing back: a tile's North connector is its neighbour's South one.
Direction Opposite(Direction direction) {
  switch (direction) {
    case Direction::North:
      return Direction::South;
    case Direction::South:
      return Direction::North;
    case Direction::East:
      return Direction::West;
    case Direction::West:
      return Direction::East;
    case Direction::NorthEast:
      return Direction::SouthWest;
    case Direction::SouthWest:
      return Direction::NorthEast;
  }
  return direction;
}

// Returns the slot itself, not a copy of the pointer, so that callers can clear the link through
// it. The last return only gives the reference something to bind to for a value outside the enum.
TileFill*& FillLink(Tile& tile, Direction direction) {
  switch (direction) {
    case Direction::North:
      return tile.fillNorth;
    case Direction::South:
      return tile.fillSouth;
    case Direction::East:
      return tile.fillEast;
    case Direction::West:
      return tile.fillWest;
    case Direction::NorthEast:
      return tile.fillNorthEast;
    case Direction::SouthWest:
      return tile.fillSouthWest;
  }
  return tile.fillNorth;
}

// Reads the links as SetNeighbourTile last left them; nullptr at the edge of the board.
Tile* Neighbour(const Tile& tile, Direction direction) {
  switch (direction) {
    case Direction::North:
      return tile.tileNorth;
    case Direction::South:
      return tile.tileSouth;
    case Direction::East:
      return tile.tileEast;
    case Direction::West:
      return tile.tileWest;
    case Direction::NorthEast:
      return tile.tileNorthEast;
    case Direction::SouthWest:
      return tile.tileSouthWest;
  }
  return nullptr;
}

// Clears this tile's side only. The connectors are not retired, and the links held by its
// neighbours stay.
void ClearFillLinks(Tile& tile) {
  for (const Direction direction : kDirections) FillLink(tile, direction) = nullptr;
}

// Retiring a scene object: back to its pool, and its identity out of the store.
void Retire(std::int32_t objID, engine::Transform* transform) {
  // Without a transform there is nothing to give back, but the record still leaves the store.
  // Callers should not touch the record after this.
  if (transform) framework::TemplateHelper::Destroy(transform->gameObject());
  Components::Remove(objID);
}

// A record is stored under the identity of the scene object it shows.
bool RetireRecord(engine::Transform* transform, const char* what) {
  // The store's key comes from the scene object here, so without one the record cannot be found
  // and stays.
  if (!transform) {
    engine::Debug::LogError(std::string(what) + ": the record has no scene object, so it cannot leave the store");
    return false;
  }
  // The identity is read before the call, so before the object goes back to its pool.
  Retire(transform->gameObject()->GetInstanceID(), transform);
  return true;
}

// Empties the tile's cell of the board, if the cell still holds it.
void ClearCell(const Tile& tile) {
  Grid<Tile*>& tiles = Components::GameBoard.tiles;
  // Comparing addresses protects a tile that has since taken the same cell: only the cell that
  // still points at this very tile is emptied.
  if (tiles.Contains(tile.row, tile.col) && tiles(tile.row, tile.col) == &tile) tiles(tile.row, tile.col) = nullptr;
}

template <class T>
const T* LookAt(const std::vector<T>& looks, std::int32_t index) {
  // The sign is tested first, because a negative index cast to size_t would become a huge one.
  if (index < 0 || static_cast<std::size_t>(index) >= looks.size()) return nullptr;
  return &looks[static_cast<std::size_t>(index)];
}

// Guards the lookups by number - 1: GetSafeId hands a negative index back unchanged, so 0 has to
// be stopped here.
bool HasLook(std::int32_t number) {
  if (number >= 1) return true;
  engine::Debug::LogError("no look for the number " + std::to_string(number) + ": numbers start at 1");
  return false;
}

std::int32_t Length(std::size_t size) { return static_cast<std::int32_t>(size); }

// The cells that every grid involved has, so that a grid made for another size is never
// read or written out of its bounds.
std::int32_t CommonSize(std::int32_t size, const Grid<std::int32_t>& numbers) {
  // A board of size 5 with a 4 by 6 grid gives 4. A negative size gives 0, so the loops over it do
  // not run.
  return std::max(0, std::min({size, numbers.rows(), numbers.cols()}));
}

framework::IGameUI* Ui() { return framework::Controllers::Get<framework::IGameUI>(); }

}  // namespace

Grid<std::int32_t> BoardTileSystem::GetStartNumbers(std::int32_t size) const {
  return RulesGame::DealNumbers(size, Components::Record.random);
}

// The number is stored first because ShowIsMaxNumber reads it from the tile. A tile without a
// label or renderer still gets its number. If the highest number changes later, the star is out of
// date until UpdateAllColorNumber runs.
void BoardTileSystem::SetTileNumber(Tile& tile, std::int32_t number) const {
  tile.number = number;
  if (tile.textMesh) {
    tile.textMesh->SetText(framework::StringHelper::GetNumber(number));
    tile.textMesh->SetColor(GetColorTextNumber(number, Components::GameBoard));
  }
  if (tile.renderer) tile.renderer->SetSprite(GetColorNumber(number, Components::GameBoard));
  ShowIsMaxNumber(tile, Components::GameBoard);
}

// With 12 looks, number 12 takes index 11 and number 13 wraps to index 0. An empty table gives
// index 0 too, which LookAt turns down, so the result is nullptr.
const engine::Sprite* BoardTileSystem::GetColorNumber(std::int32_t number, [[maybe_unused]] const Board& board) const {
  if (!m_BoardData || !HasLook(number)) return nullptr;
  const auto& looks = m_BoardData->colorNumbers;
  const auto* look = LookAt(looks, GetSafeId(number - 1, Length(looks.size())));
  return look ? *look : nullptr;
}

engine::Color BoardTileSystem::GetColorTextNumber(std::int32_t number, [[maybe_unused]] const Board& board) const {
  if (!m_BoardData || !HasLook(number)) return engine::Color::White();
  // The faces are drawn in the palette in use, so their numbers take that palette's ink.
  const bool colorBlind = Components::Settings.palette == board::Palette::ColorBlind;
  // The index wraps by the length of the chosen table, so palettes with tables of different
  // lengths start over at different numbers.
  const auto& looks = colorBlind ? m_BoardData->colorBlindNumbersInside : m_BoardData->colorNumbersInside;
  const auto* look = LookAt(looks, GetSafeId(number - 1, Length(looks.size())));
  return look ? *look : engine::Color::White();
}

const engine::Sprite* BoardTileSystem::GetColorFillNumber(std::int32_t number, [[maybe_unused]] const Board& board,
                                                          bool isLeftRight) const {
  if (!m_BoardData || !HasLook(number)) return nullptr;
  // The length of colorFills decides the wrap for both tables. If colorFillsV is shorter, an index
  // past its end yields nullptr through LookAt; if it is longer, its extra entries are not
  // reached.
  const std::int32_t index = GetSafeId(number - 1, Length(m_BoardData->colorFills.size()));
  const auto* look = LookAt(isLeftRight ? m_BoardData->colorFillsV : m_BoardData->colorFills, index);
  return look ? *look : nullptr;
}

// The test for length avoids a modulo by zero. With length 5, id 4 stays 4 and id 7 becomes 2.
std::int32_t BoardTileSystem::GetSafeId(std::int32_t id, std::int32_t length) {
  if (length <= 0) return 0;
  return id < length ? id : id % length;
}

void BoardTileSystem::ShowIsMaxNumber(Tile& tile, const Board& board) const {
  // At least, rather than equal, because a tile may be given a number above a highest number not
  // yet updated: with 7 recorded, a tile set to 8 shows its star at once, and the 7s keep theirs
  // until the next refresh.
  if (tile.star) tile.star->SetActive(tile.number >= board.maxNumber);
}

// Starts from the recorded highest number, which is also the answer when the store has no tiles.
// The walk stops at 1, since numbers start there.
std::int32_t BoardTileSystem::GetMinNumber() const {
  std::int32_t min = Components::GameBoard.maxNumber;
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    if (min <= 1) break;
    min = std::min(min, Components::MapTile.Get(id)->number);
  }
  return min;
}

std::int32_t BoardTileSystem::GetMaxNumber(const Grid<std::int32_t>& numbers) const {
  const std::int32_t size = CommonSize(Components::GameBoard.size, numbers);
  std::int32_t max = 1;
  for (std::int32_t row = 0; row < size; ++row)
    for (std::int32_t col = 0; col < size; ++col) max = std::max(max, numbers(row, col));
  return max;
}

// Counted afresh from the stored tiles instead of only raised, so the highest number can also
// fall, as when an older board is restored. No tiles gives 1.
void BoardTileSystem::UpdateMaxNumber() const {
  std::int32_t max = 1;
  for (const std::int32_t id : Components::MapTile.GetListObjID())
    max = std::max(max, Components::MapTile.Get(id)->number);
  Components::GameBoard.maxNumber = max;
}

void BoardTileSystem::UpdateAllColorNumber() const {
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    Tile& tile = *Components::MapTile.Get(id);
    SetTileNumber(tile, tile.number);
  }
}

// Equalling the best number does not count as beating it. The new-best flag is only ever set here,
// never cleared, and the label and the save follow even when nothing was beaten.
void BoardTileSystem::UpdateBestNumber() const {
  Game& game = Components::GameData;
  if (game.bestNumber < Components::GameBoard.maxNumber) {
    game.isNewBest = true;
    game.bestNumber = Components::GameBoard.maxNumber;
  }
  if (auto* uiController = Ui()) uiController->UpdateBestNumber();
  if (auto* dataController = framework::Controllers::Get<framework::IProgressSaver>()) dataController->SaveData();
}

void BoardTileSystem::SetNeighbourTile(Board& board) const {
  const std::int32_t last = board.size - 1;
  for (std::int32_t row = 0; row <= last; ++row) {
    for (std::int32_t col = 0; col <= last; ++col) {
      if (!board.tiles.Contains(row, col) || !board.tiles(row, col)) continue;
      Tile& tile = *board.tiles(row, col);
      const auto at = [&board](std::int32_t r, std::int32_t c) {
        return board.tiles.Contains(r, c) ? board.tiles(r, c) : nullptr;
      };
      // Every link is written, empty ones included, so nothing from an earlier layout survives on
      // a tile. On a 5 by 5 board the tile at (0, 0) gets (1, 0), (0, 1) and (1, 1), and nullptr
      // for the other three.
      tile.tileNorth = row < last ? at(row + 1, col) : nullptr;
      tile.tileEast = col < last ? at(row, col + 1) : nullptr;
      tile.tileNorthEast = row < last && col < last ? at(row + 1, col + 1) : nullptr;
      tile.tileSouth = row > 0 ? at(row - 1, col) : nullptr;
      tile.tileWest = col > 0 ? at(row, col - 1) : nullptr;
      tile.tileSouthWest = row > 0 && col > 0 ? at(row - 1, col - 1) : nullptr;
    }
  }
}

void BoardTileSystem::ResetAllTileSortOrder(const BoardData& boardData) const {
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    Tile& tile = *Components::MapTile.Get(id);
    if (tile.renderer) tile.renderer->SetSortingOrder(boardData.sortOrderTile);
    if (tile.textMeshRender) tile.textMeshRender->SetSortingOrder(boardData.sortOrderTileText);
  }
}

void BoardTileSystem::RemoveTileFill(TileFill& tileFill) const { RetireRecord(tileFill.transform, "RemoveTileFill"); }

// Uses the store's own identities, so connectors without a scene object go too. The tiles' links
// are cleared afterwards because they would otherwise point at retired records.
void BoardTileSystem::RemoveAllTileFill() const {
  for (const std::int32_t id : Components::MapTileFill.GetListObjID())
    Retire(id, Components::MapTileFill.Get(id)->transform);
  for (const std::int32_t id : Components::MapTile.GetListObjID()) ClearFillLinks(*Components::MapTile.Get(id));
}

void BoardTileSystem::RemoveAllMoveTileFill([[maybe_unused]] const Tile* tileClick, bool isRemoveMinNumber,
                                            std::int32_t minNumber) const {
  Board& board = Components::GameBoard;
  for (std::int32_t col = 0; col < board.size; ++col) {
    // Once a tile of the column moves, every tile above it falls as well.
    bool marked = false;
    // The walk must go from the bottom up for the mark to reach the tiles above. If only row 2 of
    // five moves, rows 2, 3 and 4 lose their connectors; row 1 loses just those it shares with a
    // moving tile.
    for (std::int32_t row = 0; row < board.size; ++row) {
      if (!board.tiles.Contains(row, col) || !board.tiles(row, col)) continue;
      Tile& tile = *board.tiles(row, col);
      if (!(tile.isMove || (isRemoveMinNumber && tile.number == minNumber) || marked)) continue;
      for (const Direction direction : kDirections) {
        TileFill*& fill = FillLink(tile, direction);
        Tile* const neighbour = Neighbour(tile, direction);
        // The neighbour is needed to clear the far end of the link, so a connector is retired only
        // when both are known.
        if (!fill || !neighbour) continue;
        RemoveTileFill(*fill);
        fill = nullptr;
        // With both ends cleared, a neighbour that moves as well finds an empty slot later in the
        // walk, and the connector is not retired twice.
        FillLink(*neighbour, Opposite(direction)) = nullptr;
      }
      marked = true;
    }
  }
}

// Until the cells are filled again, no walk over GameBoard.tiles may run: its test for empty cells
// cannot tell a retired tile from a live one.
void BoardTileSystem::RemoveAllTile() const {
  for (const std::int32_t id : Components::MapTile.GetListObjID()) Retire(id, Components::MapTile.Get(id)->transform);
}

void BoardTileSystem::RemoveMergeTiles() const {
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    Tile& tile = *Components::MapTile.Get(id);
    if (!tile.isMove) continue;
    // The cell is found through the tile's row and column, so this comes before the record leaves
    // the store.
    ClearCell(tile);
    Retire(id, tile.transform);
  }
}

void BoardTileSystem::RemoveTile(Tile& tile) const {
  ClearCell(tile);
  RetireRecord(tile.transform, "RemoveTile");
}

std::int32_t BoardTileSystem::GetStarGameOver() const {
  return RulesGame::StarAward(Components::GameBoard.maxNumber, Components::Record.random);
}

// A 3 becomes a 4, while kMaxTileNumber stays as it is.
std::int32_t BoardTileSystem::MergedNumber(std::int32_t number) { return std::min(number + 1, kMaxTileNumber); }

bool BoardTileSystem::ReachesTarget(std::int32_t maxNumber, std::int32_t targetNumber) {
  return maxNumber >= targetNumber && targetNumber < kMaxTargetNumber;
}

void BoardTileSystem::SaveToUndo() const {
  Board& board = Components::GameBoard;
  if (board.undo.empty()) {
    engine::Debug::LogError("SaveToUndo: the undo history has not been prepared");
    return;
  }
  // The number of steps after this save. With room for 3 and 2 saved it is 3; with 3 saved it is 3
  // again, and the shift overwrites the oldest step.
  const std::int32_t a = std::min(board.undoCount + 1, Length(board.undo.size()));
  // Only the first step's grid is measured, so the grids of the other steps must be at least as
  // large.
  const std::int32_t size =
      std::min(CommonSize(board.size, board.undo[0].numbers), std::min(board.tiles.rows(), board.tiles.cols()));
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) {
      // Goes from the oldest step to the newest, so each is copied on before it is overwritten;
      // the other way round, the newest would fill the whole history.
      for (std::int32_t k = a - 1; k >= 1; --k) {
        const auto uk = static_cast<std::size_t>(k);
        board.undo[uk].numbers(row, col) = board.undo[uk - 1].numbers(row, col);
      }
      const Tile* const tile = board.tiles(row, col);
      // An empty cell is recorded as 0, which no tile's number can be mistaken for, as numbers
      // start at 1.
      board.undo[0].numbers(row, col) = tile ? tile->number : 0;
    }
  }
  // The points have to move on before the newest step is overwritten below.
  for (std::int32_t k = a - 1; k >= 1; --k)
    CopyPoints(board.undo[static_cast<std::size_t>(k - 1)], board.undo[static_cast<std::size_t>(k)]);
  const Game& game = Components::GameData;
  Undo& newest = board.undo[0];
  newest.score = game.score;
  newest.bestScore = game.bestScore;
  newest.bestNumber = game.bestNumber;
  newest.isNewBest = game.isNewBest;
  board.undoCount = a;
  if (auto* uiController = Ui()) uiController->UpdateUndo();
}

// Fills tempUndo only: the tiles and the points in GameData are left for the caller to restore
// from it.
const Grid<std::int32_t>& BoardTileSystem::LoadFromUndo() const {
  Board& board = Components::GameBoard;
  if (board.undoCount <= 0) {
    engine::Debug::LogError("LoadFromUndo: no undo step is saved");
    return board.tempUndo.numbers;
  }
  // Lowered first, so that it serves as the bound of the shifts below. With 3 steps saved it
  // becomes 2, and steps 1 and 2 move to 0 and 1 without reading past the last saved one.
  --board.undoCount;
  const std::int32_t size = std::min(CommonSize(board.size, board.undo[0].numbers),
                                     std::min(board.tempUndo.numbers.rows(), board.tempUndo.numbers.cols()));
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) {
      board.tempUndo.numbers(row, col) = board.undo[0].numbers(row, col);
      // Runs upwards, opposite to SaveToUndo, because the steps now move towards index 0, which
      // has just been copied out.
      for (std::int32_t m = 0; m < board.undoCount; ++m) {
        const auto um = static_cast<std::size_t>(m);
        board.undo[um].numbers(row, col) = board.undo[um + 1].numbers(row, col);
      }
    }
  }
  // Must come before the shift, which overwrites the points of step 0.
  CopyPoints(board.undo[0], board.tempUndo);
  for (std::int32_t m = 0; m < board.undoCount; ++m)
    CopyPoints(board.undo[static_cast<std::size_t>(m + 1)], board.undo[static_cast<std::size_t>(m)]);
  if (auto* uiController = Ui()) uiController->UpdateUndo();
  return board.tempUndo.numbers;
}

bool BoardTileSystem::IsHaveSavedUndo() const { return Components::GameBoard.undoCount > 0; }

}  // namespace framework
