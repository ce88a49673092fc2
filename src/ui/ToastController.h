#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/RealTimer.h"
#include "framework/IController.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace ui {

// A short message over the game ("Copied", "30 stars needed"): a dark chip with one line
// of text that stays up for a couple of seconds and goes by itself. One at a time: a new
// message replaces the one showing and starts the time again. It never takes a tap, so
// the game under it goes on as if it were not there.
//
// The scene builder sets the m_ references; anyone reaches it through the controller
// registry: framework::Controllers::Get<ui::ToastController>()->Show("Copied").
class ToastController : public engine::Behaviour, public framework::IController {
 public:
  // The chip, switched on while a message shows; it is sized to the text.
  engine::GameObject* m_Root = nullptr;
  engine::TextLabel* m_Text = nullptr;
  // Real seconds a message stays up: a slowed game or a window at rest still sees it go.
  float m_Seconds = 2.0f;
  // The widest the chip may grow, in reference pixels; longer text shrinks to fit.
  float m_MaxWidth = 500.0f;

  void LocateController() override;
  void Update() override;

  // An empty text hides the message showing; line breaks become spaces.
  void Show(const std::string& text);
  void Hide();

  bool isShown() const;
  // The message showing, or "" when none is.
  std::string text() const;

  // The chip's width for a message: the text's estimated width and a margin each side,
  // kept between a small pill and m_MaxWidth.
  float WidthFor(const std::string& text) const;

 private:
  engine::RealTimer m_Timer;
};

}  // namespace ui
