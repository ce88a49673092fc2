#pragma once
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Position, rotation and scale relative to the parent, and the place in the hierarchy.
// The children are the scene objects owned by this transform's scene object, in order.
class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& other) = default;

  const Vector3& localPosition() const { return m_LocalPosition; }
  void SetLocalPosition(const Vector3& p) { m_LocalPosition = p; }
  const Quaternion& localRotation() const { return m_LocalRotation; }
  void SetLocalRotation(const Quaternion& q) { m_LocalRotation = q; }
  const Vector3& localScale() const { return m_LocalScale; }
  void SetLocalScale(const Vector3& s) { m_LocalScale = s; }
  Vector3 localEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { m_LocalRotation = Quaternion::Euler(e); }

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  // Scale relative to the world (the product of the scales up the hierarchy).
  Vector3 lossyScale() const;

  // A point from this transform's local space into world space, and back.
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  Transform* parent() const;
  // Moves this scene object under parent (nullptr: to the root of its scene), last
  // among the children. With worldPositionStays the world position, rotation and scale
  // are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;

 private:
  Vector3 m_LocalPosition;
  Quaternion m_LocalRotation;
  Vector3 m_LocalScale{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
