/*
 * Turns the collider's local offset and size into a world box whose size follows scale but not
 * rotation; fabs keeps mirrored objects' sizes positive.
 */
#include "engine/ui/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Bounds BoxCollider2D::bounds() const {
  const Transform* t = transform();
  if (!t) return {Vector3(m_Offset), Vector3(m_Size)};
  const Vector3 scale = t->lossyScale();
  const Vector3 center = t->TransformPoint(Vector3(m_Offset));
  return {center, {std::fabs(m_Size.x * scale.x), std::fabs(m_Size.y * scale.y), 0.0f}};
}

}  // namespace engine
