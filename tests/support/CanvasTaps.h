#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Button.h"
#include "support/Taps.h"

namespace testsupport {

// An object of the active scene by its path from the root object named "Canvas", e.g.
// "MainPanel/YesButton"; nullptr when there is none.
inline engine::GameObject* FindOnCanvas(const std::string& path) {
  engine::GameObject* object = nullptr;
  for (const auto& root : engine::SceneManager::ActiveScene().roots()) {
    if (root->name() == "Canvas") object = root.get();
  }
  std::size_t start = 0;
  while (object && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    object = object->FindChild(path.substr(start, end - start));
    start = end + 1;
  }
  return object;
}

// Plays a frame, so that a button just shown is laid out as the player would see it,
// then taps its centre through the real pointer path. False when there is no such button.
inline bool TapOnCanvas(const std::string& path) {
  engine::FrameLoop::Step();
  const engine::GameObject* object = FindOnCanvas(path);
  if (!object || !object->GetComponent<engine::Button>()) return false;
  TapCentreOf(*object);
  return true;
}

}  // namespace testsupport
