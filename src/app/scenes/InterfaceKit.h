#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "ui/LandscapeLayout.h"

namespace engine {
class Button;
class GameObject;
class TextLabel;
class UIImage;
struct Sprite;
}  // namespace engine

namespace framework {
class EventObject;
}

namespace app {

// The pieces the game scene's interface is made of, in its own look: placed boxes,
// images, captions and the few kinds of button, so that each screen's builder reads as a
// list of what is on it. Sizes and offsets are reference pixels of the 540 x 960 column.
class InterfaceKit {
 public:
  using SpriteLookup = std::function<const engine::Sprite*(std::string_view name)>;
  enum class Style { Primary, Secondary };

  static constexpr engine::Color kGold = engine::Color::FromRgb(0xFCC113);
  static constexpr engine::Color kInk = engine::Color::FromRgb(0x3B2500);
  static constexpr engine::Color kWhite = engine::Color::White();
  static constexpr engine::Color kSoft = engine::Color::FromRgb(0xB8C2EA);
  static constexpr engine::Color kOverlay = engine::Color(0.03f, 0.04f, 0.10f, 0.68f);

  // Anchor points of a parent's rectangle.
  static constexpr engine::Vector2 kCentre{0.5f, 0.5f};
  static constexpr engine::Vector2 kTop{0.5f, 1.0f};
  static constexpr engine::Vector2 kBottom{0.5f, 0.0f};
  static constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
  static constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

  // Space between a pill's edge and its content.
  static constexpr float kPillPadding = 26.0f;

  explicit InterfaceKit(const SpriteLookup& sprites) : m_Sprites(sprites) {}

  const engine::Sprite* Sprite(std::string_view name) const;

  // An interface root drawn at the sort order.
  static engine::GameObject* Canvas(const char* name, int order);
  // The portrait column the layout is authored in, over the whole canvas.
  static engine::GameObject* Column(engine::GameObject* canvas);

  // An element stretched between two anchors of its parent, with pixel insets.
  static engine::GameObject* Stretch(const char* name, engine::GameObject* parent, engine::Vector2 anchorMin = {0, 0},
                                     engine::Vector2 anchorMax = {1, 1}, engine::Vector2 offsetMin = {},
                                     engine::Vector2 offsetMax = {});
  // An element of a fixed size whose centre sits at a pixel offset from an anchor point.
  static engine::GameObject* Box(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                                 engine::Vector2 centre, engine::Vector2 size);

  engine::UIImage* Image(engine::GameObject* g, std::string_view sprite, const engine::Color& color,
                         bool raycast = false) const;
  static engine::TextLabel* Text(engine::GameObject* g, const std::string& text, float size, const engine::Color& color,
                                 bool bold = true);
  static engine::TextLabel* Caption(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                                    engine::Vector2 centre, engine::Vector2 size, const std::string& text,
                                    float fontSize, const engine::Color& color, bool bold = true);

  // A button raising event; with no event, one that only calls its listeners.
  static engine::Button* Raises(engine::GameObject* g, const framework::EventObject* event);

  engine::GameObject* Icon(engine::GameObject* parent, const char* name, std::string_view sprite, float side,
                           const engine::Color& color, engine::Vector2 centre = {}) const;
  // A pill button with a label and an icon before it: gold with dark type for a panel's
  // main action, periwinkle with white type for the lesser choice.
  engine::Button* Pill(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 centre,
                       engine::Vector2 size, const std::string& label, const framework::EventObject* event,
                       std::string_view icon = {}, Style style = Style::Primary) const;
  // A round button with a white icon.
  engine::Button* Round(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 centre,
                        float diameter, std::string_view icon, const framework::EventObject* event) const;
  // A quiet text-only button.
  static engine::Button* TextButton(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                                    engine::Vector2 centre, engine::Vector2 size, const std::string& label,
                                    const framework::EventObject* event);
  // A dark rounded card; raycast decides whether it keeps taps from what lies under it.
  engine::GameObject* Card(engine::GameObject* parent, const char* name, engine::Vector2 centre, engine::Vector2 size,
                           bool raycast = true) const;
  // A panel that is switched on and off: it arrives with a little pop and a fade.
  static engine::GameObject* Panel(const char* name, engine::GameObject* parent, float startScale = 0.86f);
  // Where an element goes in the side-by-side layout of a wide window: at a
  // point of a region (see ui::LandscapeUI), or over the whole of it.
  using Region = ui::LandscapeLayout::Region;
  static void Landscape(engine::GameObject* g, Region region, engine::Vector2 anchor, engine::Vector2 centre);
  static void LandscapeFill(engine::GameObject* g, Region region);

  // A small dark chip with a caption over a value.
  engine::GameObject* Stat(engine::GameObject* parent, const char* name, engine::Vector2 anchor, engine::Vector2 centre,
                           engine::Vector2 size, const std::string& caption, engine::TextLabel*& value,
                           float valueSize) const;

 private:
  const SpriteLookup& m_Sprites;
};

}  // namespace app
