/*
 * Changes one component of a transform by reading the whole vector, replacing the value and
 * writing it back. It also turns an object step by step and works out how far a sprite must be
 * scaled to cover a block of cells, where GetSizeGridsFit gives the block's size and FitAxis
 * compares it with the sprite's size on each axis.
 */
#include "framework/TransformHelper.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace framework {
namespace {

// A size of 3 over bounds of 1.5 gives scale 2; the zero test keeps infinity and NaN out of the
// scale.
float FitAxis(float size, float bounds) { return bounds != 0.0f ? size / bounds : 1.0f; }

}  // namespace

void TransformHelper::SetX(engine::Transform& transform, float x) {
  engine::Vector3 p = transform.position();
  p.x = x;
  transform.SetPosition(p);
}

void TransformHelper::SetY(engine::Transform& transform, float y) {
  engine::Vector3 p = transform.position();
  p.y = y;
  transform.SetPosition(p);
}

void TransformHelper::SetZ(engine::Transform& transform, float z) {
  engine::Vector3 p = transform.position();
  p.z = z;
  transform.SetPosition(p);
}

// The local setters work in the parent's space, so under a moved parent the result differs from
// SetX.
void TransformHelper::SetLocalX(engine::Transform& transform, float x) {
  engine::Vector3 p = transform.localPosition();
  p.x = x;
  transform.SetLocalPosition(p);
}

void TransformHelper::SetLocalY(engine::Transform& transform, float y) {
  engine::Vector3 p = transform.localPosition();
  p.y = y;
  transform.SetLocalPosition(p);
}

void TransformHelper::SetLocalZ(engine::Transform& transform, float z) {
  engine::Vector3 p = transform.localPosition();
  p.z = z;
  transform.SetLocalPosition(p);
}

void TransformHelper::SetRotateX(engine::Transform& transform, float angle) {
  engine::Vector3 e = transform.eulerAngles();
  e.x = angle;
  transform.SetEulerAngles(e);
}

void TransformHelper::SetRotateY(engine::Transform& transform, float angle) {
  engine::Vector3 e = transform.eulerAngles();
  e.y = angle;
  transform.SetEulerAngles(e);
}

void TransformHelper::TurnTowardsZ(engine::Transform& transform, float angleZ) {
  const engine::Quaternion target = engine::Quaternion::AngleZ(angleZ);
  // A frame of 0.02 seconds allows 1500 * 0.02 = 30 degrees, so a quarter turn takes three such
  // frames.
  const float maxDegrees = kRotateZDegreesPerSecond * engine::FrameTime::deltaTime();
  transform.SetRotation(engine::Quaternion::RotateTowards(transform.rotation(), target, maxDegrees));
}

// Gaps are a share of a cell and lie only between cells: width 3, gridSize.x 2 and space 0.1 give
// 2 * (3 + 2 * 0.1) = 6.4. A single cell has no gap, so its size is gridSize itself.
engine::Vector3 TransformHelper::GetSizeGridsFit(const engine::Vector2& gridSize, int width, int height, float space) {
  return {gridSize.x * (static_cast<float>(width) + static_cast<float>(width - 1) * space),
          gridSize.y * (static_cast<float>(height) + static_cast<float>(height - 1) * space), 0.0f};
}

engine::Vector3 TransformHelper::GetScaleSpriteFit(const engine::Sprite& sprite, const engine::Vector2& gridSize,
                                                   int width, int height, float space, float angleZ) {
  const engine::Vector3 size = GetSizeGridsFit(gridSize, width, height, space);
  const engine::Vector2 bounds = sprite.size();
  // The comparison is exact, so 89.9 counts as not turned. After a quarter turn the sprite's x
  // axis runs along the block's height: a block of 6 by 2 and a sprite of 1 by 2 give (2 / 1, 6 /
  // 2) = (2, 3).
  if (angleZ == -90.0f || angleZ == 90.0f || angleZ == 270.0f)
    return {FitAxis(size.y, bounds.x), FitAxis(size.x, bounds.y), 1.0f};
  return {FitAxis(size.x, bounds.x), FitAxis(size.y, bounds.y), 1.0f};
}

}  // namespace framework
