#pragma once

namespace engine {
class GameObject;
}

namespace ui {

// What the main UI asks of the end-of-game screens. Two art variants draw them; the main
// UI decides when a screen opens and closes, the variant decides how it looks and how the
// board stays in view.
class IArtTest {
 public:
  virtual ~IArtTest() = default;

  // The main UI's play-area interface, game-over board view, the interface around that
  // view and the live board, which the screens switch on and off.
  virtual void SetCommonUI(engine::GameObject* playArea, engine::GameObject* boardView, engine::GameObject* boardUI,
                           engine::GameObject* boardPlay) = 0;
  virtual void ShowGameOver() = 0;
  // Hides the game-over screen and returns to the in-game view.
  virtual void HideGameOver() = 0;
  // Shows the more-stars offer and starts its countdown.
  virtual void ShowGetStar() = 0;
  virtual void HideGetStar() = 0;
  virtual void StopGetMoreStar() = 0;
  virtual bool isGameOverShown() const = 0;
};

}  // namespace ui
