/*
 * Keeps recycled copies in one free list per template, parked under an inactive root object while
 * they wait. Spawn takes from a list what CreatePool or Recycle put there, and Recycle finds the
 * way back through the template that MakeCopy noted on the copy. The first use of the shared state
 * registers Clear for scene unloads.
 */
#include "engine/core/ObjectPool.h"

#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

struct State {
  std::unordered_map<const GameObject*, std::vector<GameObject*>> pools;
  GameObject* root = nullptr;
  bool listening = false;
};

State& S() {
  static State s;
  if (!s.listening) {
    s.listening = true;
    SceneManager::AddSceneUnloadedListener([] { ObjectPool::Clear(); });
  }
  return s;
}

Transform* PoolRoot() {
  State& s = S();
  if (!s.root) {
    s.root = GameObject::Create("(object pool)");
    s.root->SetActive(false);
  }
  return s.root->transform();
}

GameObject* MakeCopy(const GameObject* prefab) {
  GameObject* copy = GameObject::Instantiate(*prefab);
  copy->SetSpawnedFrom(prefab);
  return copy;
}

}  // namespace

void ObjectPool::CreatePool(const GameObject* prefab, int initialSize) {
  if (!prefab) return;
  State& s = S();
  // The entry is made even when initialSize is 0, and its presence makes Recycle keep copies
  // instead of destroying them.
  auto& list = s.pools[prefab];
  for (int i = 0; i < initialSize; ++i) {
    GameObject* copy = MakeCopy(prefab);
    copy->transform()->SetParent(PoolRoot(), false);
    list.push_back(copy);
  }
}

GameObject* ObjectPool::Spawn(const GameObject* prefab) {
  if (!prefab) return nullptr;
  State& s = S();
  auto it = s.pools.find(prefab);
  if (it == s.pools.end()) return GameObject::Instantiate(*prefab);
  if (it->second.empty()) return MakeCopy(prefab);
  // Taken from the back, so the copy recycled last goes out first.
  GameObject* copy = it->second.back();
  it->second.pop_back();
  copy->transform()->SetParent(nullptr, false);
  copy->SetActive(true);
  return copy;
}

void ObjectPool::Recycle(GameObject* object) {
  if (!object) return;
  State& s = S();
  auto it = object->spawnedFrom() ? s.pools.find(object->spawnedFrom()) : s.pools.end();
  if (it == s.pools.end()) {
    GameObject::Destroy(object);
    return;
  }
  object->SetActive(false);
  object->transform()->SetParent(PoolRoot(), false);
  it->second.push_back(object);
}

std::size_t ObjectPool::FreeCount(const GameObject* prefab) {
  auto it = S().pools.find(prefab);
  return it == S().pools.end() ? 0 : it->second.size();
}

void ObjectPool::Clear() {
  State& s = S();
  // Drops the pointers without destroying the objects; the null root makes the next PoolRoot call
  // build a new one.
  s.pools.clear();
  s.root = nullptr;
}

}  // namespace engine
