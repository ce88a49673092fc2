/*
 * Connects a script's enabled switch to Lifecycle and its timed routines to Routines, with the
 * script itself as their owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {

// Only the switch is copied; the started and registered flags keep their false defaults, so a copy
// of a running script counts as not started.
Behaviour::Behaviour(const Behaviour& other) : Component(other), m_EnabledSelf(other.m_EnabledSelf) {}

Behaviour::~Behaviour() { Routines::StopAllOwnedBy(this); }

void Behaviour::SetEnabled(bool enabled) {
  if (m_EnabledSelf == enabled) return;
  m_EnabledSelf = enabled;
  Lifecycle::OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return m_EnabledSelf && gameObject() && gameObject()->activeInHierarchy() && !gameObject()->IsDestroyPending();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }

void Behaviour::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }

void Behaviour::StopAllRoutines() { Routines::StopAllOwnedBy(this); }

}  // namespace engine
