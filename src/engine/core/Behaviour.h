#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

// A script: a component with an enabled switch that takes part in the frame loop
// (Start, Update, FixedUpdate, pause and quit notifications) and can run timed routines.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  ~Behaviour() override;

  bool enabled() const { return m_EnabledSelf; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Start() {}
  // A script with no step of its own is passed over by the frame loop after its first
  // call: most scripts (buttons, tiles) have none, and finding out whether each is active
  // up its hierarchy in every frame would be the loop's main cost over them.
  virtual void Update() { m_NoUpdate = true; }
  virtual void FixedUpdate() { m_NoFixedUpdate = true; }
  virtual void OnApplicationPause([[maybe_unused]] bool paused) {}
  virtual void OnApplicationQuit() {}

  // Runs routine up to its first wait now; the frame loop resumes it afterwards.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  bool HasStarted() const { return m_Started; }

 private:
  friend class Lifecycle;
  bool m_EnabledSelf = true;
  bool m_Started = false;
  bool m_Registered = false;
  bool m_NoUpdate = false;
  bool m_NoFixedUpdate = false;
};

}  // namespace engine
