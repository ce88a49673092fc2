#pragma once
#include <cstdint>

namespace engine {
class GameObject;
class Renderer;
class SpriteRenderer;
class TextLabel;
class Transform;
}  // namespace engine

namespace board {

struct TileFill;

// The numbers a tile may carry. A game starts far below the top one, and a merge of tiles
// already at the top leaves them at it: every board a game can make is one that a saved
// game may hold, and no number can overflow.
inline constexpr std::int32_t kMinTileNumber = 1;
inline constexpr std::int32_t kMaxTileNumber = 999;

// One tile on the board. Every pointer observes: the scene objects belong to the object
// pool, the connector and neighbour records to the component store. A record reused from
// the store's pool keeps the values of its last use until its new owner sets them.
struct Tile {
  std::int32_t number = 0;
  engine::Transform* transform = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  engine::TextLabel* textMesh = nullptr;
  engine::Renderer* textMeshRender = nullptr;
  // Shown while the tile carries the board's highest number.
  engine::GameObject* star = nullptr;
  std::int32_t row = 0;
  std::int32_t col = 0;

  // Connectors to equal neighbours; empty where none is shown. A vertical pair is linked
  // by the lower tile's fillNorth and the upper tile's fillSouth, a horizontal pair by the
  // left tile's fillEast and the right tile's fillWest, a block of four by its lower-left
  // tile's fillNorthEast and its upper-right tile's fillSouthWest.
  TileFill* fillNorth = nullptr;
  TileFill* fillSouth = nullptr;
  TileFill* fillEast = nullptr;
  TileFill* fillWest = nullptr;
  TileFill* fillNorthEast = nullptr;
  TileFill* fillSouthWest = nullptr;

  // The tiles around this one; empty where the board ends.
  Tile* tileNorth = nullptr;
  Tile* tileSouth = nullptr;
  Tile* tileEast = nullptr;
  Tile* tileWest = nullptr;
  Tile* tileNorthEast = nullptr;
  Tile* tileSouthWest = nullptr;

  // Group search of a tap: the tile belongs to the merging group, the search has looked
  // at it, and the member through which the search reached it.
  bool isMove = false;
  bool isMoveCheck = false;
  Tile* tileMoveBefore = nullptr;
};

}  // namespace board
