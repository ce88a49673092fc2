/*
 * Maps key presses to clicks on interface buttons. Each frame Update looks up every pressed key in
 * a fixed table, which names one of the button lists, and clicks the first button there that a tap
 * could reach. Keys that clicked something are consumed, and the others are left for other
 * readers. Typing mode is one flag shared by all instances, and it stops the whole pass.
 */
#include "ui/KeyboardShortcuts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerDispatcher.h"

namespace ui {

namespace {

bool g_Typing = false;

struct KeyButtons {
  std::string_view key;
  // A pointer to a member lets one constant table serve any instance: it names the list, and
  // ButtonsFor applies it to this object.
  std::vector<engine::Button*> KeyboardShortcuts::*buttons;
};

constexpr KeyButtons kKeys[] = {
    {"Escape", &KeyboardShortcuts::m_Escape},  {"M", &KeyboardShortcuts::m_Sound},
    {"U", &KeyboardShortcuts::m_Undo},         {"B", &KeyboardShortcuts::m_Break},
    {"Return", &KeyboardShortcuts::m_Confirm}, {"Keypad Enter", &KeyboardShortcuts::m_Confirm},
};

}  // namespace

const std::vector<engine::Button*>* KeyboardShortcuts::ButtonsFor(std::string_view key) const {
  for (const KeyButtons& entry : kKeys)
    if (entry.key == key) return &(this->*entry.buttons);
  return nullptr;
}

const std::vector<std::string_view>& KeyboardShortcuts::KeyNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const KeyButtons& entry : kKeys) all.push_back(entry.key);
    return all;
  }();
  return names;
}

void KeyboardShortcuts::SetTyping(bool typing) { g_Typing = typing; }

bool KeyboardShortcuts::IsTyping() { return g_Typing; }

void KeyboardShortcuts::Update() {
  if (g_Typing) return;
  const std::vector<std::string>& keys = engine::Input::keysDown();
  // The index moves on only past a key that is kept. Consuming a key takes it out of this same
  // list, so the next one slides into position i and would be skipped by an increment.
  for (std::size_t i = 0; i < keys.size();) {
    const auto* buttons = ButtonsFor(keys[i]);
    if (buttons && PressFirstReachable(*buttons)) {
      // One press, one button: the ad that the button may have opened must not take the
      // same press as its own close.
      const std::string key = keys[i];
      // Passed as a copy, because the string inside the list goes away with its entry.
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
  // The raycast must lead back to this very button, so one covered at its centre fails even if its
  // edges are visible.
  return engine::PointerDispatcher::ButtonFor(engine::PointerDispatcher::Raycast(centre)) == &button;
}

bool KeyboardShortcuts::PressFirstReachable(const std::vector<engine::Button*>& buttons) {
  // Null entries are passed over, and an empty list presses nothing.
  for (engine::Button* button : buttons) {
    if (button && IsReachable(*button)) {
      button->Click();
      return true;
    }
  }
  return false;
}

}  // namespace ui
