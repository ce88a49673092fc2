#pragma once
#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace framework {
class EventsList;
}

namespace ui {
class ArtNewController;
class ArtOldController;
class DailySwitch;
class KeyboardShortcuts;
}  // namespace ui

namespace app {

class InterfaceKit;

// The screens at the end of a game, in each art: the offer of more stars, and the
// game-over screen with its marks for a new best and the Daily (or Classic) button. Both
// open on the front canvas's column; their main buttons go to the keyboard's Enter.
class EndScreens {
 public:
  // The new art hides the board for the offer and frames the live final board on the
  // game-over screen.
  static void BuildNew(const InterfaceKit& kit, const framework::EventsList& events, engine::GameObject* column,
                       ui::ArtNewController& art, ui::DailySwitch& dailySwitch, ui::KeyboardShortcuts& keys);
  // The old art opens the offer over the board and wraps its game-over card around the
  // still copy of the final board, whose square (reference pixels from the column's
  // centre) is viewCentre and viewSide.
  static void BuildOld(const InterfaceKit& kit, const framework::EventsList& events, engine::GameObject* column,
                       ui::ArtOldController& art, const engine::Vector2& viewCentre, float viewSide,
                       ui::DailySwitch& dailySwitch, ui::KeyboardShortcuts& keys);
};

}  // namespace app
