#pragma once
#include <functional>
#include <string_view>

namespace engine {
class BoxCollider2D;
class Button;
class GameObject;
class Transform;
struct Sprite;
}  // namespace engine

namespace framework {
class EventsList;
}

namespace ui {
class ArtController;
class AutoFixUIController;
class KeyboardShortcuts;
class UIController;
}  // namespace ui

namespace app {

// The interface of the game scene, in either art: the controllers of the main UI and of
// the end-of-game screens under the hub, and two canvases. The back canvas is drawn
// under the board's tiles (backdrop, the labels and buttons of play, the board's well and
// the tap target over the board); the front canvas over them (overlay, panels and the
// end-of-game screens, and the still copy of the final board of the old art).
//
// Layout is authored for a 540 x 960 portrait column. The play area is a square centred
// in the column and as wide as the column allows, so it keeps its place in the world on
// every screen shape and a resized window needs no new board.
class GameInterface {
 public:
  enum class Art { New, Old };
  using SpriteLookup = std::function<const engine::Sprite*(std::string_view name)>;

  // What the board part of the scene takes from the interface.
  struct Parts {
    ui::UIController* ui = nullptr;
    ui::ArtController* art = nullptr;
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
  // build, after the main camera, with the controllers in the hub's order: the main UI,
  // then the art controller, are appended under hub.
  static Parts Build(engine::GameObject& hub, engine::GameObject* boardPlay, Art art,
                     const framework::EventsList& events, const SpriteLookup& sprites);

  // The screen-fit controller, appended under hub. It must come before the controllers
  // that lay the board out from the play area, so that they see the fitted square.
  static ui::AutoFixUIController* AddFitController(engine::GameObject& hub);
};

}  // namespace app
