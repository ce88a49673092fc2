#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/RunState.h"
#include "framework/TypeName.h"

namespace framework {

// The base of a script that exists once per run and survives scene loads, such as the
// services manager: derive T from Singleton<T> and reach it through T::Instance().
// The first request finds the T already in the loaded scenes, or makes one on a scene
// object of its own. Once that object is destroyed (at quit), Instance answers nullptr
// so that code running during shut-down does not bring a new one to life.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (applicationIsQuitting) return nullptr;
    const std::lock_guard<std::mutex> guard(_lock);
    if (!_instance || !engine::Object::IsAlive(s_InstanceId) || _instance->gameObject()->IsDestroyPending()) {
      std::vector<T*> found;
      engine::SceneManager::FindObjectsOfType(found);
      Keep(found.empty() ? nullptr : found.front());
      if (found.size() > 1) return _instance;
      if (!_instance) {
        engine::GameObject* holder = engine::GameObject::Create("(singleton) " + TypeName<T>());
        Keep(holder->AddComponent<T>());
        engine::GameObject::DontDestroyOnLoad(holder);
      }
    }
    return _instance;
  }
  static T* instance() { return Instance(); }

  // Forgets the instance and the quitting flag (between tests; RunState::Reset calls it
  // for every singleton that has kept an instance).
  static void ResetSingleton() {
    _instance = nullptr;
    s_InstanceId = 0;
    applicationIsQuitting = false;
  }

  void OnDestroy() override {
    if (this == _instance) applicationIsQuitting = true;
  }

 private:
  static void Keep(T* instance) {
    static const bool registered = (RunState::AddSingleton(&Singleton::ResetSingleton), true);
    (void)registered;
    _instance = instance;
    s_InstanceId = instance ? instance->GetInstanceID() : 0;
  }

  static inline T* _instance = nullptr;
  static inline std::int32_t s_InstanceId = 0;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace framework
