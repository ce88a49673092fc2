#pragma once
#include "engine/core/GameObject.h"

namespace ui {

// Screens are shown and hidden by switching their scene objects on and off. A reference
// the scene left empty is skipped, so a screen without some piece still works.
class ObjectSwitch {
 public:
  static void Set(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
  }
  static void On(engine::GameObject* object) { Set(object, true); }
  static void Off(engine::GameObject* object) { Set(object, false); }
  static bool IsOn(const engine::GameObject* object) { return object && object->activeSelf(); }
};

}  // namespace ui
