/*
 * Keeps the registered scenes, the loaded scene, the persistent scene and one pending request in a
 * single shared state. LoadScene only records an index; ProcessPendingLoad takes it and hands it
 * to LoadSceneNow, which tears down the old scene, tells the listeners and runs the builder on a
 * fresh one. Register has to come first, since an index is a position in the registry.
 */
#include "engine/core/SceneManager.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

struct Entry {
  std::string name;
  SceneBuilder builder;
};

struct State {
  std::vector<Entry> registry;
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  // -1 means no request; a later LoadScene overwrites an earlier one, so only the last is carried
  // out.
  int pending = -1;
  std::vector<std::function<void()>> unloadedListeners;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void SceneManager::Register(std::string name, SceneBuilder builder) {
  S().registry.push_back({std::move(name), std::move(builder)});
}

void SceneManager::ClearRegistry() { S().registry.clear(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().registry.size()); }

int SceneManager::GetBuildIndex(const std::string& name) {
  const auto& r = S().registry;
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::GetSceneName(int buildIndex) {
  static const std::string none;
  const auto& r = S().registry;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(r.size())) return none;
  return r[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  S().pending = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
  const int index = GetBuildIndex(name);
  if (index < 0) {
    Debug::LogError("Scene '" + name + "' is not in the build");
    return;
  }
  S().pending = index;
}

bool SceneManager::HasPendingLoad() { return S().pending >= 0; }

bool SceneManager::ProcessPendingLoad() {
  const int index = S().pending;
  if (index < 0) return false;
  // Cleared before loading, so that a LoadScene call made by a listener or builder stays pending
  // for the next call instead of being wiped.
  S().pending = -1;
  return LoadSceneNow(index);
}

bool SceneManager::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return false;
  State& s = S();
  if (s.active) {
    // The scene stays in s.active while its objects are destroyed, so code run by their teardown
    // still gets it from ActiveScene rather than a new empty one.
    s.active->DestroyAll();
    Lifecycle::FlushDestroys();
  }
  s.active.reset();
  // Runs on the first load too, when no scene was active.
  for (const auto& listener : s.unloadedListeners) listener();
  const Entry& entry = s.registry[static_cast<std::size_t>(buildIndex)];
  s.active = std::make_unique<Scene>(entry.name, buildIndex);
  Lifecycle::BeginBatch();
  entry.builder(*s.active);
  Lifecycle::EndBatch();
  return true;
}

Scene& SceneManager::ActiveScene() {
  State& s = S();
  // Created on demand so callers always get a scene; -1 marks it as outside the registry.
  if (!s.active) s.active = std::make_unique<Scene>("Untitled", -1);
  return *s.active;
}

Scene& SceneManager::PersistentScene() {
  State& s = S();
  if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  return *s.persistent;
}

void SceneManager::UnloadAll() {
  State& s = S();
  if (s.active) s.active->DestroyAll();
  if (s.persistent) s.persistent->DestroyAll();
  Lifecycle::FlushDestroys();
  s.active.reset();
  s.persistent.reset();
  s.pending = -1;
  for (const auto& listener : s.unloadedListeners) listener();
}

void SceneManager::AddSceneUnloadedListener(std::function<void()> listener) {
  S().unloadedListeners.push_back(std::move(listener));
}

}  // namespace engine
