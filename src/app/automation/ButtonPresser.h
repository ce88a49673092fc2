#pragma once
#include <functional>
#include <string>

#include "engine/core/Vector2.h"

namespace app {

// Presses the button that raises a game event, through the real pointer path: a press and
// a release at the centre of the top-most active, interactable button for that event.
class ButtonPresser {
 public:
  // Finds the screen point (pixels, lower-left origin) of the button for an event.
  using Finder = std::function<bool(const std::string& event, engine::Vector2& screen, std::string& why)>;
  static void SetFinder(Finder finder);
  // False, with the reason, when no such button is on screen.
  static bool Press(const std::string& event, std::string& why);
};

}  // namespace app
