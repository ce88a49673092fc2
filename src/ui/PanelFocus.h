#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "framework/IController.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ui {

class KeyboardShortcuts;

// Play without a mouse where the board is covered (a panel, the settings card, the
// lesson, an end screen, an ad): the arrow keys move a focus frame over the buttons a tap
// could press now, to the nearest one the way the arrow points, and Space presses the
// one it is on. Enter still confirms the panel (KeyboardShortcuts); so does Space while
// the frame is hidden, so that a game controller's A button goes on from every screen.
// The frame shows once an arrow is used and hides at the next press of a pointer.
class PanelFocus : public engine::Behaviour, public framework::IController {
 public:
  // Set by the scene builder: the board's tap target (the board's own focus takes the
  // keys while it can be tapped), the keys' buttons, and the frame, an inactive interface
  // piece that is copied onto the focused button.
  engine::Button* m_PlayClick = nullptr;
  KeyboardShortcuts* m_Keys = nullptr;
  engine::GameObject* m_FrameTemplate = nullptr;

  void LocateController() override;
  void Update() override;

  // The button the frame is on, or nullptr while it is hidden or that button went away.
  engine::Button* focused() const;
  // Moves the frame the way of a screen direction (x right, y up), or puts it on the
  // panel's main button first. False when the board takes the keys.
  bool Step(engine::Vector2 direction);
  // Presses the focused button, or confirms the panel while the frame is hidden. False
  // when the board takes the keys, or nothing could be pressed.
  bool Press();
  // The buttons a tap could press now, the board's tap target left out.
  std::vector<engine::Button*> Reachable() const;

 private:
  bool BoardIsCovered() const;
  void FocusOn(engine::Button* button);
  void Hide();

  // Kept with their identities: a scene load may take them away.
  engine::Button* m_Focused = nullptr;
  std::int32_t m_FocusedId = 0;
  engine::GameObject* m_Frame = nullptr;
  std::int32_t m_FrameId = 0;
};

}  // namespace ui
