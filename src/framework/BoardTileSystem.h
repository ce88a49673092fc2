#pragma once
#include <cstdint>

#include "board/Grid.h"
#include "engine/core/Color.h"

namespace engine {
struct Sprite;
}

namespace board {
struct Board;
struct BoardData;
struct Tile;
struct TileFill;
}  // namespace board

namespace framework {

// The board rules: the numbers of a new board, the looks of a number, the highest and
// best numbers, the neighbour links, retiring tiles and connectors, the star award of a
// game over, and the undo history. They work on the records of the component store
// (framework::Components) and hold nothing between calls except the configuration.
// The one instance is framework::Systems::BoardTile().
//
// Cells are [row, col] with row 0 at the bottom. The walks over the board's cells expect
// a board at rest (every cell holds a tile); an empty cell is skipped rather than read.
class BoardTileSystem {
 public:
  // Kept for the run; the configuration must outlive the system's use of it.
  void SetBoardData(const board::BoardData& boardData) { m_BoardData = &boardData; }
  const board::BoardData* boardData() const { return m_BoardData; }

  // The numbers of a new board (RulesGame::DealNumbers), from the rules' stream.
  board::Grid<std::int32_t> GetStartNumbers(std::int32_t size) const;

  // Sets the number, its text, face and text colour, and the tile's star marker against
  // the board's current highest number (which it leaves as it is).
  void SetTileNumber(board::Tile& tile, std::int32_t number) const;

  // Looks of a number: index (number - 1), wrapped by the array's length. A number below
  // 1 has no look (nullptr, or white for the text), and is logged. A look comes from the
  // configuration alone (the text colour from the table of the palette in use): the board
  // is not read.
  const engine::Sprite* GetColorNumber(std::int32_t number, const board::Board& board) const;
  engine::Color GetColorTextNumber(std::int32_t number, const board::Board& board) const;
  // Horizontal and block connectors (isLeftRight) take colorFillsV, vertical ones
  // colorFills; both by the index wrapped with the length of colorFills.
  const engine::Sprite* GetColorFillNumber(std::int32_t number, const board::Board& board, bool isLeftRight) const;
  // id when below length, otherwise id modulo length; 0 for an empty array.
  static std::int32_t GetSafeId(std::int32_t id, std::int32_t length);

  // The star marker shows exactly while the tile's number is at least the board's highest.
  void ShowIsMaxNumber(board::Tile& tile, const board::Board& board) const;

  // The smallest number on the board (never above the board's highest).
  std::int32_t GetMinNumber() const;
  // The largest number of the grid within the board's size, at least 1.
  std::int32_t GetMaxNumber(const board::Grid<std::int32_t>& numbers) const;
  void UpdateMaxNumber() const;
  // Faces, labels and star markers of every tile; run after UpdateMaxNumber.
  void UpdateAllColorNumber() const;
  // Raises the best number when the board beats it, then refreshes its label and saves
  // the progress record (each step skipped while its controller is not in the scene).
  void UpdateBestNumber() const;

  // Links every tile of the board to the tiles around it; empty where the board ends.
  void SetNeighbourTile(board::Board& board) const;
  void ResetAllTileSortOrder(const board::BoardData& boardData) const;

  // Gives a connector's scene object back to its pool and its record back to the store.
  // Links to it are the caller's to clear.
  void RemoveTileFill(board::TileFill& tileFill) const;
  // Every connector, and every tile's connector links.
  void RemoveAllTileFill() const;
  // The connectors of every tile about to move: the merging group, the tiles of the
  // vanishing smallest number (when isRemoveMinNumber), and every tile above one of them
  // in its column. Connectors shared with tiles that stay go too. tileClick is not read.
  void RemoveAllMoveTileFill(const board::Tile* tileClick, bool isRemoveMinNumber, std::int32_t minNumber) const;
  // Every tile; the board's cells are left as they are for the next layout.
  void RemoveAllTile() const;
  // Every tile of the merging group, emptying its cell.
  void RemoveMergeTiles() const;
  void RemoveTile(board::Tile& tile) const;

  // The number of the tile a group of this number merges into: one more, but never past
  // kMaxTileNumber.
  static std::int32_t MergedNumber(std::int32_t number);
  // Whether the board has reached the goal and the goal can rise (it stops at
  // kMaxTargetNumber, which no tile reaches).
  static bool ReachesTarget(std::int32_t maxNumber, std::int32_t targetNumber);

  // The stars a finished game earns, by the highest number reached.
  std::int32_t GetStarGameOver() const;

  // The current board's numbers, with the score, the best score, the best number and the
  // new-best flag, become the newest undo step; when the history is full the oldest step
  // is lost.
  void SaveToUndo() const;
  // Takes the newest step off the history into the board's tempUndo. The grid returned
  // is tempUndo's and keeps its content until the next load. With no step saved nothing
  // changes and the last loaded grid is returned.
  const board::Grid<std::int32_t>& LoadFromUndo() const;
  bool IsHaveSavedUndo() const;

 private:
  const board::BoardData* m_BoardData = nullptr;
};

}  // namespace framework
