#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"

namespace app {

// The few interface pieces the shell scenes (start, routing, consent) are made of, so
// that each builder reads as a list of what is on screen.
class SceneWidgets {
 public:
  // Where a rectangle sits in its parent: anchors as fractions of the parent, offsets in
  // reference pixels (540 x 960) from them.
  struct Place {
    engine::Vector2 anchorMin{0.0f, 0.0f};
    engine::Vector2 anchorMax{1.0f, 1.0f};
    engine::Vector2 offsetMin{};
    engine::Vector2 offsetMax{};
  };

  static constexpr engine::Color kBackground = engine::Color::FromRgb(0x1B1F2E);
  static constexpr engine::Color kPanel = engine::Color::FromRgb(0x2C3350);
  static constexpr engine::Color kText = engine::Color::FromRgb(0xF4F1EA);
  static constexpr engine::Color kAccent = engine::Color::FromRgb(0xF2B84B);
  static constexpr engine::Color kAccentText = engine::Color::FromRgb(0x2B2233);
  static constexpr engine::Color kQuiet = engine::Color::FromRgb(0x566089);

  static engine::GameObject* CreateCamera();
  // An interface root covering the view, with a full-screen backdrop.
  static engine::GameObject* CreateCanvas(const std::string& name);
  static engine::GameObject* CreateRect(const std::string& name, engine::Transform* parent, const Place& place);
  static engine::UIImage* CreateImage(const std::string& name, engine::Transform* parent, const Place& place,
                                      const engine::Color& color);
  // fontSize in reference pixels.
  static engine::TextLabel* CreateLabel(const std::string& name, engine::Transform* parent, const Place& place,
                                        const std::string& text, float fontSize, const engine::Color& color);
  static engine::Button* CreateButton(const std::string& name, engine::Transform* parent, const Place& place,
                                      const std::string& text, const engine::Color& face,
                                      const engine::Color& textColor, std::function<void()> onClick);
};

}  // namespace app
