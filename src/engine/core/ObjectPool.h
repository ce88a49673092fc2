#pragma once
#include <cstddef>

namespace engine {

class GameObject;

// Copies of template objects kept for reuse. A copy taken from a template with a pool
// comes from that pool (made fresh when the pool is empty) and goes back to it; a copy of
// a template without a pool is made fresh and destroyed when given back. Pools belong to
// the loaded scene and are emptied when it unloads.
class ObjectPool {
 public:
  static void CreatePool(const GameObject* prefab, int initialSize);
  // An active copy at the root of the active scene.
  static GameObject* Spawn(const GameObject* prefab);
  static void Recycle(GameObject* object);
  static std::size_t FreeCount(const GameObject* prefab);
  static void Clear();
};

}  // namespace engine
