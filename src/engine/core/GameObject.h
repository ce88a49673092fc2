#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform;
class Scene;

// A scene object: a name, its own active flag, a transform and components, and the
// child objects it owns. A root object is owned by its scene; an object outside every
// scene (a template) is owned by whoever created it.
class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;
  GameObject(const GameObject&) = delete;

  // A new object under parent, or at the root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // A new object outside every scene: a template for Instantiate and the object pool.
  static std::unique_ptr<GameObject> CreateDetached(std::string name);
  // A deep copy of original (its components and children) under parent, or at the root
  // of the active scene. Components that cannot be copied are left out.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Destroys the object at the end of the frame (with its children).
  static void Destroy(GameObject* object);
  // Keeps a root object alive across scene loads.
  static void DontDestroyOnLoad(GameObject* object);

  Transform* transform() const { return m_Transform; }
  GameObject* parent() const { return m_Parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }
  Scene* scene() const;

  bool activeSelf() const { return m_ActiveSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyPending() const { return m_DestroyPending; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    // The interface asks every frame for rectangles: the one an object has is kept.
    if constexpr (std::is_same_v<T, RectTransform>) return m_Rect;
    for (const auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_Components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }

  template <class T>
  T* GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : m_Children)
      if (T* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->m_Parent)
      if (T* found = g->GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

  // Direct child by name (first match), or nullptr.
  GameObject* FindChild(const std::string& childName) const;

  // Grows whenever an object is made or destroyed, moves, is switched on or off, or
  // gains a component: what a walk over the scenes found still holds while it stays.
  static std::uint64_t hierarchyVersion() { return s_HierarchyVersion; }

  // The template this object was copied from by the object pool, if any.
  const GameObject* spawnedFrom() const { return m_SpawnedFrom; }
  void SetSpawnedFrom(const GameObject* prefab) { m_SpawnedFrom = prefab; }

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class Lifecycle;

  void Attach(std::unique_ptr<Component> component);
  void MoveUnder(GameObject* newParent);
  void MoveToLastSibling();
  std::unique_ptr<GameObject> DetachFromOwner();
  void CopyFrom(const GameObject& original);
  std::vector<std::unique_ptr<GameObject>>* OwnerList() const;
  static void HierarchyChanged() { ++s_HierarchyVersion; }

  static inline std::uint64_t s_HierarchyVersion = 0;
  bool m_ActiveSelf = true;
  bool m_DestroyPending = false;
  Transform* m_Transform = nullptr;
  RectTransform* m_Rect = nullptr;
  GameObject* m_Parent = nullptr;
  Scene* m_Scene = nullptr;  // set on roots only
  const GameObject* m_SpawnedFrom = nullptr;
  std::vector<std::unique_ptr<Component>> m_Components;
  std::vector<std::unique_ptr<GameObject>> m_Children;
};

}  // namespace engine
