#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
struct Sprite;
}  // namespace engine

namespace framework {

// One-component setters for positions and rotations, and the size and scale that fit a
// block of grid cells.
class TransformHelper {
 public:
  static void SetX(engine::Transform& transform, float x);
  static void SetY(engine::Transform& transform, float y);
  static void SetZ(engine::Transform& transform, float z);
  static void SetLocalX(engine::Transform& transform, float x);
  static void SetLocalY(engine::Transform& transform, float y);
  static void SetLocalZ(engine::Transform& transform, float z);
  // Replace one world Euler angle (degrees), keeping the other two.
  static void SetRotateX(engine::Transform& transform, float angle);
  static void SetRotateY(engine::Transform& transform, float angle);
  // One step of a turn towards the world rotation (0, 0, angleZ), at most 1500 degrees a
  // second of the last frame: call it on successive frames to get there.
  static void TurnTowardsZ(engine::Transform& transform, float angleZ);

  static constexpr float kRotateZDegreesPerSecond = 1500.0f;

  // The size of width x height cells of gridSize with gaps of `space` cells between them.
  static engine::Vector3 GetSizeGridsFit(const engine::Vector2& gridSize, int width, int height, float space);
  // The scale that makes the sprite cover that block; a quarter turn (angleZ exactly -90,
  // 90 or 270) swaps the axes. An axis on which the sprite has no size keeps scale 1.
  static engine::Vector3 GetScaleSpriteFit(const engine::Sprite& sprite, const engine::Vector2& gridSize, int width,
                                           int height, float space, float angleZ);
};

}  // namespace framework
