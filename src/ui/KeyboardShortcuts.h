#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Button;
}

namespace ui {

// The desktop keyboard: Escape pauses and resumes, M switches the sound, U undoes, B arms
// the break-one skill and Enter confirms the panel that is shown. A key presses a button
// of the interface, the one a tap at its centre would press now, so a key does exactly
// what that tap would do: nothing while the button is hidden, disabled or covered. A key
// that pressed a button is used up for the rest of the frame.
class KeyboardShortcuts : public engine::Cloneable<KeyboardShortcuts, engine::Behaviour> {
 public:
  // The buttons each key may press, tried in order; the first one a tap could reach wins.
  std::vector<engine::Button*> m_Escape;
  std::vector<engine::Button*> m_Sound;
  std::vector<engine::Button*> m_Undo;
  std::vector<engine::Button*> m_Break;
  std::vector<engine::Button*> m_Confirm;

  void Update() override;
  // While the player types a text (a name), the keys are the text's: none presses a
  // button.
  static void SetTyping(bool typing);
  static bool IsTyping();

  // Presses the first reachable button of the list; false when none is.
  static bool PressFirstReachable(const std::vector<engine::Button*>& buttons);
  // Whether a tap at the button's centre would press it now.
  static bool IsReachable(const engine::Button& button);
  // The names of the keys that press a button ("Escape", "M", "U", "B", "Return",
  // "Keypad Enter"), as the platforms name them.
  static const std::vector<std::string_view>& KeyNames();

 private:
  const std::vector<engine::Button*>* ButtonsFor(std::string_view key) const;
};

}  // namespace ui
