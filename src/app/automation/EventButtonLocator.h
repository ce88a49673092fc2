#pragma once
#include <string>

#include "engine/core/Vector2.h"

namespace app {

// Finds where on screen the button for a game event is: among the active, interactable
// event buttons raising it, the one that a tap at its centre would reach (not hidden under
// another target), else the first one found.
class EventButtonLocator {
 public:
  static bool Locate(const std::string& event, engine::Vector2& screen, std::string& why);
};

}  // namespace app
