#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

// An axis-aligned box in the object's local units; its bounds are in world units.
struct Bounds {
  Vector3 center;
  Vector3 size;
  Vector3 min() const { return center - size * 0.5f; }
  Vector3 max() const { return center + size * 0.5f; }
};

class BoxCollider2D : public Cloneable<BoxCollider2D> {
 public:
  const Vector2& size() const { return m_Size; }
  void SetSize(const Vector2& size) { m_Size = size; }
  const Vector2& offset() const { return m_Offset; }
  void SetOffset(const Vector2& offset) { m_Offset = offset; }
  Bounds bounds() const;

 private:
  Vector2 m_Size{1.0f, 1.0f};
  Vector2 m_Offset;
};

}  // namespace engine
