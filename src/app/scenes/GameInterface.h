#pragma once
#include "app/scenes/InterfaceKit.h"
#include "engine/core/Vector2.h"

namespace engine {
class BoxCollider2D;
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace framework {
class EventsList;
}

namespace ui {
class ArtController;
class AutoFixUIController;
class DailySwitch;
class KeyboardShortcuts;
class ToastController;
class UIController;
}  // namespace ui

namespace app {

// The interface of the game scene, in either art: the controllers of the main UI and of
// the end-of-game screens under the hub, and two canvases. The back canvas is drawn
// under the board's tiles (backdrop, the labels and buttons of play, the board's well and
// the tap target over the board); the front canvas over them (overlay, panels and the
// end-of-game screens, and the still copy of the final board of the old art). The toast has
// a canvas of its own over everything, the final board's tiles included. The end-of-game
// screens of each art are laid out by EndScreens; every screen is made of InterfaceKit's
// pieces.
//
// Layout is authored for a 540 x 960 portrait column. The board's squares are placed by
// pixel offsets from the column's centre, which is the camera's centre, and sized by the
// column's width, which the camera keeps the same in the world on every screen shape; so
// the board keeps its place and size in the world however the window is shaped or
// resized. A wide window lays the bar and the skills out beside the board
// (each such element has its place there, see ui::LandscapeUI), and the camera comes
// closer to the board instead.
class GameInterface {
 public:
  enum class Art { New, Old };
  using SpriteLookup = InterfaceKit::SpriteLookup;

  // The round buttons in the column's top corners: their diameter, and how far their
  // centre sits from either edge of the corner.
  static constexpr float kCornerButton = 78.0f;
  static constexpr float kCornerInset = 60.0f;
  // The pause card's row of round buttons: four places across it, centred, the first
  // for the settings gear, then rate, share and the best games.
  static constexpr float kPauseRowY = -226.0f;
  static constexpr float kPauseRowPitch = 96.0f;
  static constexpr float kPauseRowButton = 84.0f;
  static constexpr float PauseRowX(int place) { return kPauseRowPitch * (static_cast<float>(place) - 1.5f); }
  // The frame around the still copy of the final board reaches this far past it.
  static constexpr float kViewFrameMargin = 14.0f;

  // Where the board part of the scene wants its two boards, in world units.
  struct Placement {
    engine::Vector2 playAreaCenter{0.0f, 0.0f};
    float playAreaSize = 5.0f;
    engine::Vector2 viewAreaCenter{0.0f, 0.8f};
    float viewAreaSize = 3.2f;
  };

  // What the board part of the scene takes from the interface.
  struct Parts {
    // The controllers' objects, kept out of the hub until AttachControllers.
    engine::GameObject* uiObject = nullptr;
    engine::GameObject* artObject = nullptr;
    engine::GameObject* toastObject = nullptr;
    engine::GameObject* dailySwitchObject = nullptr;
    ui::UIController* ui = nullptr;
    ui::ArtController* art = nullptr;
    ui::ToastController* toast = nullptr;
    ui::DailySwitch* dailySwitch = nullptr;
    ui::KeyboardShortcuts* keyboard = nullptr;
    // The square the live board fills (fitted to the screen at start).
    engine::BoxCollider2D* playArea = nullptr;
    // The square the still copy of the final board fills, and the parent of its tiles.
    engine::BoxCollider2D* viewAreaGameOver = nullptr;
    engine::Transform* tilesGameOverRoot = nullptr;
    // The tap target over the board; it raises PLAY_CLICK.
    engine::Button* playClick = nullptr;
  };

  // Builds the interface for one art variant. boardPlay is the live board's scene object
  // (switched off while an end-of-game screen hides the board). Call inside the scene's
  // build, after the main camera.
  static Parts Build(engine::GameObject* boardPlay, Art art, const framework::EventsList& events,
                     const SpriteLookup& sprites, const Placement& placement);
  // Puts the main UI, then the art controller, the toast and the daily switch, under the
  // hub, after the controllers already there: the board controllers must come first, so
  // that a new game has its board before the main UI refreshes its buttons.
  static void AttachControllers(const Parts& parts, engine::GameObject& hub);

  // The screen-fit controller, appended under hub. It must come before the controllers
  // that lay the board out from the play area, so that they see the fitted square.
  static ui::AutoFixUIController* AddFitController(engine::GameObject& hub, const Parts& parts,
                                                   const Placement& placement);
};

}  // namespace app
