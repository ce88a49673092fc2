#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Builds the objects of one scene inside the scene that is being loaded.
using SceneBuilder = std::function<void(Scene&)>;

// The scenes of the build, by build index (the order of registration) and by name, and
// the loaded scene. A load asked for during a frame replaces the current scene at the
// start of the next frame; objects kept with DontDestroyOnLoad live in a scene of their
// own that is never unloaded.
class SceneManager {
 public:
  static void Register(std::string name, SceneBuilder builder);
  static void ClearRegistry();
  static int sceneCountInBuildSettings();
  // -1 when no scene of that name is registered.
  static int GetBuildIndex(const std::string& name);
  static const std::string& GetSceneName(int buildIndex);

  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  // Replaces the current scene at once (program start and tests).
  static bool LoadSceneNow(int buildIndex);
  // Carries out a load asked for since the last call; true when one happened.
  static bool ProcessPendingLoad();
  static bool HasPendingLoad();

  static Scene& ActiveScene();
  static Scene& PersistentScene();
  // Destroys every scene, the persistent one included (at quit and between tests).
  static void UnloadAll();
  // Called after a scene has been unloaded, before the next is built.
  static void AddSceneUnloadedListener(std::function<void()> listener);

  // Every live component of type T on an active object, in the active scene and then in
  // the persistent one, in hierarchy order.
  template <class T>
  static void FindObjectsOfType(std::vector<T*>& out) {
    out.clear();
    for (Scene* s : {&ActiveScene(), &PersistentScene()})
      for (const auto& root : s->roots()) Collect(*root, out);
  }

  // The same for a list kept across calls (a frame asks every time): looked for again
  // only when the hierarchy has changed since foundAt, the version it was found at
  // (kNeverFound before the first time).
  static constexpr std::uint64_t kNeverFound = UINT64_MAX;
  template <class T>
  static void RefreshObjectsOfType(std::vector<T*>& out, std::uint64_t& foundAt) {
    if (foundAt == GameObject::hierarchyVersion()) return;
    FindObjectsOfType(out);
    foundAt = GameObject::hierarchyVersion();
  }

 private:
  template <class T>
  static void Collect(const GameObject& object, std::vector<T*>& out) {
    if (!object.activeSelf() || object.IsDestroyPending()) return;
    object.GetComponents(out);
    for (const auto& child : object.children()) Collect(*child, out);
  }
};

}  // namespace engine
