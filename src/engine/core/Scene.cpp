#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : m_Name(std::move(name)), m_BuildIndex(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

void Scene::AdoptRoot(std::unique_ptr<GameObject> root) {
  GameObject* raw = root.get();
  const bool wasActive = raw->activeInHierarchy();
  raw->m_Parent = nullptr;
  raw->m_Scene = this;
  m_Roots.push_back(std::move(root));
  GameObject::HierarchyChanged();
  if (!wasActive && raw->activeInHierarchy()) Lifecycle::OnActivated(raw);
}

void Scene::DestroyAll() {
  // Last created first, and one at a time, so that objects destroyed late still find
  // the earlier ones (the hub, the registry's entries) alive.
  while (!m_Roots.empty()) {
    std::unique_ptr<GameObject> last = std::move(m_Roots.back());
    m_Roots.pop_back();
    last.reset();
  }
}

}  // namespace engine
