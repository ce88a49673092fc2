#pragma once

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace board {

// A connector drawn between two equal neighbours (or in the middle of a block of four).
// The scene object belongs to the object pool; the record only points at it.
struct TileFill {
  engine::Transform* transform = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
};

}  // namespace board
