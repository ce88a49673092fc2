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
  virtual void Update() {}
  virtual void FixedUpdate() {}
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
};

}  // namespace engine
