#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// A pressable interface element. A tap that starts and ends on it (through the pointer
// dispatcher) calls its click handlers in the order they were added, when it is
// interactable. Its tint shows the pressed and disabled states on the image of its object.
class Button : public Cloneable<Button> {
 public:
  void AddListener(std::function<void()> onClick) { m_OnClick.push_back(std::move(onClick)); }
  bool interactable() const { return m_Interactable; }
  void SetInteractable(bool value) { m_Interactable = value; }
  // Calls every click handler now (the dispatcher's side of a tap).
  void Click();

  bool pressed() const { return m_Pressed; }
  void SetPressed(bool value) { m_Pressed = value; }
  void OnDestroy() override;

  // The tint the button's image is drawn with, for its state.
  Color StateTint() const;

 private:
  std::vector<std::function<void()>> m_OnClick;
  bool m_Interactable = true;
  bool m_Pressed = false;
};

}  // namespace engine
