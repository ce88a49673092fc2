/*
 * Derives world position, rotation and scale from the local values by recursing through the
 * parents, and turns world values back into local ones. Nothing is cached, so each query walks up
 * to the root and sees changes to an ancestor at once.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), m_LocalScale) : m_LocalScale;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  m_LocalRotation = p ? p->rotation().Inverse() * world : world;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // Scale, then rotation, then translation: with no rotation, scale 2 and position 10, a local x
  // of 2 gives 10 + 2 * 2 = 14 in the parent's space.
  const Vector3 inSelf = m_LocalPosition + m_LocalRotation.Rotate(Vector3::Scale(m_LocalScale, local));
  const Transform* p = parent();
  return p ? p->TransformPoint(inSelf) : inSelf;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const Transform* p = parent();
  // Undoes TransformPoint in reverse order, outermost parent first: 14 becomes (14 - 10) / 2 = 2.
  // An axis with zero scale yields 0, as its original value cannot be recovered.
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 unrotated = m_LocalRotation.Inverse().Rotate(inParent - m_LocalPosition);
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, m_LocalScale.x), safeDiv(unrotated.y, m_LocalScale.y),
          safeDiv(unrotated.z, m_LocalScale.z)};
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* p = parent();
  m_LocalPosition = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // The world values must be read before the move, because afterwards they would be computed
  // through the new parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  gameObject()->MoveUnder(newParent ? newParent->gameObject() : nullptr);
  if (!worldPositionStays) return;
  SetPosition(worldPos);
  SetRotation(worldRot);
  const Transform* p = parent();
  if (p) {
    const Vector3 ps = p->lossyScale();
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    // A world scale of 6 under a parent of scale 2 becomes a local scale of 3.
    m_LocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  } else {
    m_LocalScale = worldScale;
  }
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return kids[static_cast<std::size_t>(index)]->transform();
}

}  // namespace engine
