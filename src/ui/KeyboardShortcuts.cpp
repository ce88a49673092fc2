#include "ui/KeyboardShortcuts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerDispatcher.h"

namespace ui {

const std::vector<engine::Button*>* KeyboardShortcuts::ButtonsFor(std::string_view key) const {
  if (key == "Escape") return &m_Escape;
  if (key == "M") return &m_Sound;
  if (key == "U") return &m_Undo;
  if (key == "B") return &m_Break;
  if (key == "Return" || key == "Keypad Enter") return &m_Confirm;
  return nullptr;
}

void KeyboardShortcuts::Update() {
  const std::vector<std::string>& keys = engine::Input::keysDown();
  for (std::size_t i = 0; i < keys.size();) {
    const auto* buttons = ButtonsFor(keys[i]);
    if (buttons && PressFirstReachable(*buttons)) {
      // One press, one button: the ad that the button may have opened must not take the
      // same press as its own close.
      const std::string key = keys[i];
      engine::Input::ConsumeKey(key);
      continue;
    }
    ++i;
  }
}

bool KeyboardShortcuts::IsReachable(const engine::Button& button) {
  if (!engine::PointerDispatcher::IsInteractable(button)) return false;
  const auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const engine::Vector2 centre = engine::PointerDispatcher::ScreenCenterOf(*rect);
  return engine::PointerDispatcher::ButtonFor(engine::PointerDispatcher::Raycast(centre)) == &button;
}

bool KeyboardShortcuts::PressFirstReachable(const std::vector<engine::Button*>& buttons) {
  for (engine::Button* button : buttons) {
    if (button && IsReachable(*button)) {
      button->Click();
      return true;
    }
  }
  return false;
}

}  // namespace ui
