/*
 * Builds, copies, moves and destroys the tree of scene objects. The owning pointer sits in the
 * parent's child list or the scene's root list, so a move takes it out of one list and puts it in
 * another. SetActive and MoveUnder compare activeInHierarchy before and after the change and tell
 * Lifecycle only when the result differs. Destroy merely queues; the destructor does the final
 * teardown.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Lifecycle.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  m_Transform = t.get();
  t->m_GameObject = this;
  // The transform goes in directly rather than through Attach and is always component 0, which
  // CopyFrom relies on.
  m_Components.push_back(std::move(t));
}

GameObject::~GameObject() {
  HierarchyChanged();
  // Children first, so that every component sees a live parent in OnDestroy.
  m_Children.clear();
  // In reverse order, so the transform comes last. The components are freed only after this loop,
  // so OnDestroy can still reach its siblings.
  for (auto it = m_Components.rbegin(); it != m_Components.rend(); ++it) Lifecycle::OnComponentDestroyed(it->get());
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = owned.get();
  HierarchyChanged();
  if (parent) {
    raw->m_Parent = parent->gameObject();
    parent->gameObject()->m_Children.push_back(std::move(owned));
  } else {
    SceneManager::ActiveScene().AdoptRoot(std::move(owned));
  }
  return raw;
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  // With neither parent nor scene, activeInHierarchy is false, so components added to a template
  // are not woken.
  owned->m_Scene = nullptr;
  return owned;
}

void GameObject::CopyFrom(const GameObject& original) {
  HierarchyChanged();
  m_ActiveSelf = original.m_ActiveSelf;
  m_Transform->SetLocalPosition(original.m_Transform->localPosition());
  m_Transform->SetLocalRotation(original.m_Transform->localRotation());
  m_Transform->SetLocalScale(original.m_Transform->localScale());
  // Starts at 1 because the constructor has already made the transform, whose values are copied
  // above.
  for (std::size_t i = 1; i < original.m_Components.size(); ++i) {
    if (auto copy = original.m_Components[i]->Clone()) Attach(std::move(copy));
  }
  for (const auto& child : original.m_Children) {
    auto owned = std::make_unique<GameObject>(child->name());
    // Linked to its parent before the recursion, so that components attached below already see
    // their whole chain of parents.
    owned->m_Parent = this;
    GameObject* raw = owned.get();
    m_Children.push_back(std::move(owned));
    raw->CopyFrom(*child);
  }
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  // The batch holds back every Awake until the whole copy stands, so an Awake can find components
  // and children that are copied later. Inside an outer batch the copy is returned still asleep.
  Lifecycle::BeginBatch();
  GameObject* copy = Create(original.name(), parent);
  copy->CopyFrom(original);
  Lifecycle::EndBatch();
  return copy;
}

void GameObject::Destroy(GameObject* object) {
  // The flag keeps a second call from queueing the object again.
  if (!object || object->m_DestroyPending) return;
  object->m_DestroyPending = true;
  HierarchyChanged();
  Lifecycle::QueueDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object || object->m_Parent) return;
  auto owned = object->DetachFromOwner();
  SceneManager::PersistentScene().AdoptRoot(std::move(owned));
}

Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->m_Parent) g = g->m_Parent;
  return g->m_Scene;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->m_Parent)
    if (!g->m_ActiveSelf) return false;
  // An object outside every scene counts as inactive even when all its flags are on.
  return scene() != nullptr;
}

void GameObject::SetActive(bool active) {
  if (m_ActiveSelf == active) return;
  HierarchyChanged();
  const bool wasActive = activeInHierarchy();
  m_ActiveSelf = active;
  const bool isActive = activeInHierarchy();
  // Under an inactive parent both values are false, so only the flag changes and no callback runs.
  if (!wasActive && isActive) Lifecycle::OnActivated(this);
  if (wasActive && !isActive) Lifecycle::OnDeactivated(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->m_GameObject = this;
  Component* raw = component.get();
  if (!m_Rect) m_Rect = dynamic_cast<RectTransform*>(raw);
  HierarchyChanged();
  // Stored before Lifecycle hears of it, since Awake may run at once and look the component up on
  // its object.
  m_Components.push_back(std::move(component));
  Lifecycle::OnComponentAdded(raw);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
  for (const auto& c : m_Children)
    if (c->name() == childName) return c.get();
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>>* GameObject::OwnerList() const {
  if (m_Parent) return &m_Parent->m_Children;
  if (m_Scene) return &m_Scene->m_Roots;
  return nullptr;
}

// Hands ownership to the caller: dropping the result destroys the object. Null when no list owns
// it, as with a template's root.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  auto* list = OwnerList();
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list->erase(it);
  HierarchyChanged();
  m_Parent = nullptr;
  m_Scene = nullptr;
  return owned;
}

void GameObject::MoveUnder(GameObject* newParent) {
  if (newParent == m_Parent && (newParent || m_Scene)) {
    MoveToLastSibling();
    return;
  }
  // Scene and active state are read before detaching, which clears both links. A child of a
  // template has no scene, so without a new parent it goes to the active one.
  Scene* target = newParent ? nullptr : scene();
  if (!newParent && !target) target = &SceneManager::ActiveScene();
  const bool wasActive = activeInHierarchy();
  auto owned = DetachFromOwner();
  if (!owned) return;
  if (newParent) {
    m_Parent = newParent;
    newParent->m_Children.push_back(std::move(owned));
  } else {
    target->AdoptRoot(std::move(owned));
  }
  const bool isActive = activeInHierarchy();
  if (!wasActive && isActive) Lifecycle::OnActivated(this);
  if (wasActive && !isActive) Lifecycle::OnDeactivated(this);
}

void GameObject::MoveToLastSibling() {
  auto* list = OwnerList();
  if (!list) return;
  auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
  if (it == list->end() || it + 1 == list->end()) return;
  // Moving B in A, B, C, D gives A, C, D, B: the others keep their order.
  std::rotate(it, it + 1, list->end());
  HierarchyChanged();
}

}  // namespace engine
