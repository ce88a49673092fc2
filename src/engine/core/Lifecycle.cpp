/*
 * Decides when components receive their callbacks. GameObject reports additions, activation and
 * destruction here; waking a behaviour puts it in the update list and the start list, and it gets
 * no Update or FixedUpdate until RunStarts has marked it started. All of this shares one State of
 * plain, non-owning pointers, which OnComponentDestroyed must blank before the component is freed.
 * Callbacks can change these lists while they are walked, so the walks go by index. Each
 * BeginBatch needs its EndBatch, or components go on queueing and never wake.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct State {
  int batchDepth = 0;
  std::vector<Component*> pendingAwake;
  std::vector<Behaviour*> behaviours;  // in waking order; nullptr where one was destroyed
  std::vector<Behaviour*> pendingStart;
  std::vector<GameObject*> pendingDestroy;
  bool behavioursHaveHoles = false;
};

State& S() {
  static State s;
  return s;
}

template <class F>
void ForEachComponentPreOrder(GameObject* object, F&& f) {
  // An inactive object hides its whole subtree, which is woken when that object is switched on
  // itself.
  if (!object->activeSelf()) return;
  // Indexing, not iterators: a callback may add components or children.
  for (std::size_t i = 0; i < object->components().size(); ++i) f(object->components()[i].get());
  for (std::size_t i = 0; i < object->children().size(); ++i) ForEachComponentPreOrder(object->children()[i].get(), f);
}

bool WantsEnable(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) return b->enabled();
  // Plain components have no enabled switch, so they follow their object alone.
  return true;
}

void Compact(std::vector<Behaviour*>& v) { v.erase(std::remove(v.begin(), v.end(), nullptr), v.end()); }

}  // namespace

void Lifecycle::BeginBatch() { ++S().batchDepth; }

void Lifecycle::EndBatch() {
  State& s = S();
  // Only the outermost EndBatch wakes anything. An Instantiate called from an Awake below goes
  // from depth 1 to 2 and back to 1, so it returns here and its components are reached by the loop
  // already running.
  if (--s.batchDepth > 0) return;
  s.batchDepth = 1;  // components added by Awake calls below join this same pass
  for (std::size_t i = 0; i < s.pendingAwake.size(); ++i) {
    Component* c = s.pendingAwake[i];
    // Skips entries blanked by destruction, and duplicates, which arise when an object is switched
    // on during the batch. Components on inactive objects are dropped from the queue; OnActivated
    // wakes them later.
    if (!c || c->IsAwake() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
    Wake(c);
    // m_Enabled is checked because Awake itself may already have led to OnEnable.
    if (WantsEnable(c) && !c->m_Enabled) {
      c->m_Enabled = true;
      c->OnEnable();
    }
  }
  s.pendingAwake.clear();
  s.batchDepth = 0;
}

// Marks the component awake before its Awake runs, so that an Awake which adds
// components or switches objects on cannot wake it twice.
void Lifecycle::Wake(Component* c) {
  if (!c->IsAwake()) {
    c->m_Awake = true;
    c->Awake();
    // Only behaviours get Start and the updates. Joining here makes the waking order the update
    // order.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      S().behaviours.push_back(b);
      S().pendingStart.push_back(b);
    }
  }
}

void Lifecycle::OnComponentAdded(Component* component) {
  State& s = S();
  if (s.batchDepth > 0) {
    s.pendingAwake.push_back(component);
    return;
  }
  // Left asleep until OnActivated finds it.
  if (!component->gameObject()->activeInHierarchy()) return;
  Wake(component);
  if (WantsEnable(component)) {
    component->m_Enabled = true;
    component->OnEnable();
  }
}

void Lifecycle::OnActivated(GameObject* object) {
  // During a batch, sleeping components are queued for EndBatch, while those already awake are
  // enabled at once by the walk below.
  if (S().batchDepth > 0) {
    ForEachComponentPreOrder(object, [](Component* c) {
      if (!c->IsAwake()) S().pendingAwake.push_back(c);
    });
  }
  ForEachComponentPreOrder(object, [](Component* c) {
    if (S().batchDepth > 0 && !c->IsAwake()) return;
    Wake(c);
    if (WantsEnable(c) && !c->m_Enabled) {
      c->m_Enabled = true;
      c->OnEnable();
    }
  });
}

void Lifecycle::OnDeactivated(GameObject* object) {
  // The object is inactive already, so walk it regardless of active flags below it.
  struct Walker {
    static void Walk(GameObject* g) {
      for (std::size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        // The flag records what was really enabled, so objects below that were already inactive
        // get no second OnDisable. It is cleared before the call, so a nested deactivation cannot
        // repeat it.
        if (c->m_Enabled) {
          c->m_Enabled = false;
          c->OnDisable();
        }
      }
      for (std::size_t i = 0; i < g->children().size(); ++i) Walk(g->children()[i].get());
    }
  };
  Walker::Walk(object);
}

void Lifecycle::OnBehaviourEnabledChanged(Behaviour* behaviour) {
  // Before waking there is nothing to report: whoever wakes the behaviour reads enabled() then.
  if (!behaviour->IsAwake()) return;
  const bool active = behaviour->gameObject()->activeInHierarchy();
  if (behaviour->enabled() && active && !behaviour->m_Enabled) {
    behaviour->m_Enabled = true;
    behaviour->OnEnable();
  } else if (!behaviour->enabled() && behaviour->m_Enabled) {
    behaviour->m_Enabled = false;
    behaviour->OnDisable();
  }
}

void Lifecycle::OnComponentDestroyed(Component* component) {
  State& s = S();
  if (component->m_Enabled) {
    component->m_Enabled = false;
    component->OnDisable();
  }
  // A component that never woke gets no OnDestroy.
  if (component->IsAwake()) component->OnDestroy();
  // Pointers are blanked, not erased, here and below, so that the index of a walk in progress
  // stays right.
  std::replace(s.pendingAwake.begin(), s.pendingAwake.end(), component, static_cast<Component*>(nullptr));
  if (auto* b = dynamic_cast<Behaviour*>(component)) {
    Routines::StopAllOwnedBy(b);
    auto it = std::find(s.behaviours.begin(), s.behaviours.end(), b);
    if (it != s.behaviours.end()) {
      *it = nullptr;
      s.behavioursHaveHoles = true;
    }
    std::replace(s.pendingStart.begin(), s.pendingStart.end(), b, static_cast<Behaviour*>(nullptr));
  }
  // The transform is destroyed last, so this runs once per object. It blanks the queue entry of a
  // child that goes down with its parent, which FlushDestroys then skips.
  if (component == component->gameObject()->transform()) {
    GameObject* g = component->gameObject();
    std::replace(s.pendingDestroy.begin(), s.pendingDestroy.end(), g, static_cast<GameObject*>(nullptr));
  }
}

void Lifecycle::QueueDestroy(GameObject* object) { S().pendingDestroy.push_back(object); }

void Lifecycle::FlushDestroys() {
  State& s = S();
  // The size is read anew each turn, so objects queued by a callback during the flush are
  // destroyed in the same flush.
  for (std::size_t i = 0; i < s.pendingDestroy.size(); ++i) {
    GameObject* g = s.pendingDestroy[i];
    if (!g) continue;
    s.pendingDestroy[i] = nullptr;
    // OnDisable runs through the whole subtree while it is still attached; OnDestroy follows when
    // the object is freed.
    if (g->activeInHierarchy()) OnDeactivated(g);
    std::unique_ptr<GameObject> owned = g->DetachFromOwner();
    owned.reset();
  }
  s.pendingDestroy.clear();
}

void Lifecycle::RunStarts() {
  State& s = S();
  if (s.pendingStart.empty()) return;
  // A behaviour that is inactive now keeps waiting for its Start.
  std::size_t keep = 0;
  // A behaviour woken by one of these Starts joins the end of the list and, if active and enabled,
  // is started in this same call.
  for (std::size_t i = 0; i < s.pendingStart.size(); ++i) {
    Behaviour* b = s.pendingStart[i];
    if (!b) continue;
    if (!b->isActiveAndEnabled()) {
      s.pendingStart[keep++] = b;
      continue;
    }
    b->m_Started = true;
    b->Start();
  }
  // Starts may have queued more behaviours behind the ones walked; keep those too.
  std::vector<Behaviour*>& v = s.pendingStart;
  std::size_t out = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    Behaviour* b = v[i];
    if (b && !b->m_Started) v[out++] = b;
  }
  v.resize(out);
}

// Inactive or disabled behaviours do not count, as RunStarts would pass them over.
bool Lifecycle::HasPendingStarts() {
  for (Behaviour* b : S().pendingStart)
    if (b && b->isActiveAndEnabled()) return true;
  return false;
}

void Lifecycle::RunUpdates() {
  State& s = S();
  // The count is fixed first, so behaviours woken by an Update wait for a later call.
  const std::size_t count = s.behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = s.behaviours[i];
    if (b && !b->m_NoUpdate && b->m_Started && b->isActiveAndEnabled()) b->Update();
  }
  // Holes are closed only after the walk, as closing them earlier would shift entries past the
  // index.
  if (s.behavioursHaveHoles) {
    Compact(s.behaviours);
    s.behavioursHaveHoles = false;
  }
}

void Lifecycle::RunFixedUpdates() {
  State& s = S();
  // Holes made here stay until RunUpdates closes them.
  const std::size_t count = s.behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = s.behaviours[i];
    if (b && !b->m_NoFixedUpdate && b->m_Started && b->isActiveAndEnabled()) b->FixedUpdate();
  }
}

void Lifecycle::SendApplicationPause(bool paused) {
  // First, so that a behaviour told of the pause finds the timers stopped.
  FrameTime::SetApplicationPaused(paused);
  State& s = S();
  // Neither activity nor Start is asked for: every behaviour that has woken is told, inactive ones
  // included.
  for (std::size_t i = 0; i < s.behaviours.size(); ++i)
    if (Behaviour* b = s.behaviours[i]) b->OnApplicationPause(paused);
}

void Lifecycle::SendApplicationQuit() {
  State& s = S();
  for (std::size_t i = 0; i < s.behaviours.size(); ++i)
    if (Behaviour* b = s.behaviours[i]) b->OnApplicationQuit();
}

// Forgets the pointers without running callbacks or freeing anything, since the lists own nothing.
void Lifecycle::Reset() {
  State& s = S();
  s.pendingAwake.clear();
  s.behaviours.clear();
  s.pendingStart.clear();
  s.pendingDestroy.clear();
  s.batchDepth = 0;
}

}  // namespace engine
