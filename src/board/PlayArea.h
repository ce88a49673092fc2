#pragma once
#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

namespace board {

// Where the board sits in the world, set when a board is laid out.
struct PlayArea {
  engine::Transform* transform = nullptr;
  engine::BoxCollider2D* box = nullptr;
  // The board's lower-left corner in world space.
  engine::Vector3 offset;
  // One cell, half a cell, and the size a tile is fitted to.
  engine::Vector3 gridSize;
  engine::Vector3 halfGridSize;
  engine::Vector3 tileSize;

  // The world centre of cell [row, col].
  engine::Vector3 CellCenter(std::int32_t row, std::int32_t col) const {
    return offset + engine::Vector3(gridSize.x * static_cast<float>(col) + halfGridSize.x,
                                    gridSize.y * static_cast<float>(row) + halfGridSize.y, 0.0f);
  }
};

}  // namespace board
