#pragma once
#include <cstddef>

namespace engine {

class Behaviour;
class Component;
class GameObject;

// The order of the engine callbacks, in one place:
// - Awake, then OnEnable, when a component is added to an active object, when an
//   instantiated copy or a loaded scene is complete (a batch), or when its object first
//   becomes active. Inside a batch the calls wait until the batch ends, so a scene
//   builder can set a component's fields after adding it.
// - Start once, before the first Update of a behaviour, at the start step of a frame.
// - Update each frame and FixedUpdate each fixed step, on active and enabled behaviours,
//   in the order they woke.
// - OnDisable when an object goes inactive; OnDisable and OnDestroy when it is destroyed.
class Lifecycle {
 public:
  static void BeginBatch();
  static void EndBatch();

  static void OnComponentAdded(Component* component);
  static void OnActivated(GameObject* object);
  static void OnDeactivated(GameObject* object);
  static void OnComponentDestroyed(Component* component);
  static void OnBehaviourEnabledChanged(Behaviour* behaviour);

  static void QueueDestroy(GameObject* object);
  static void FlushDestroys();

  static void RunStarts();
  static bool HasPendingStarts();
  static void RunUpdates();
  static void RunFixedUpdates();
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();

  // Forgets every behaviour (between tests).
  static void Reset();

 private:
  static void Wake(Component* component);
};

}  // namespace engine
