#pragma once
#include "app/scenes/GameInterface.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace ui {
class BoardFocus;
class PanelFocus;
class PlayAnnouncer;
class SettingsController;
}  // namespace ui

namespace app {

// The parts of the game scene for players who see, move or point differently, in either
// art: the gear on the pause panel and the settings card it opens in the pause card's
// place, the keyboard's focus ring over the board's cells and its frame over the buttons
// of whatever covers the board, and the announcer that tells a screen reader what each tap
// did; and the controllers behind them.
class AccessInterface {
 public:
  struct Parts {
    // The controllers' objects, kept out of the hub until AttachControllers.
    engine::GameObject* settingsObject = nullptr;
    engine::GameObject* focusObject = nullptr;
    engine::GameObject* panelFocusObject = nullptr;
    engine::GameObject* announcerObject = nullptr;
    ui::SettingsController* settings = nullptr;
    ui::BoardFocus* focus = nullptr;
    ui::PanelFocus* panelFocus = nullptr;
    ui::PlayAnnouncer* announcer = nullptr;
  };

  // Call after GameInterface::Build, with what it made and the live tiles' parent (the
  // ring is drawn among them, over every tile).
  static Parts Build(const GameInterface::Parts& interface, engine::Transform* tilesRoot,
                     const GameInterface::SpriteLookup& sprites);
  // Puts the controllers under the hub after those already there. The settings take
  // effect when the hub wakes, before the first board is laid out.
  static void AttachControllers(const Parts& parts, engine::GameObject& hub);
};

}  // namespace app
