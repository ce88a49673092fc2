/*
 * Assembles interface elements in layers: Stretch creates the object and its rectangle, Box
 * narrows that to a fixed size at one anchor point, and the image, caption and button helpers add
 * components on top. Larger pieces such as Pill, Round and Stat combine these and derive most of
 * their inner measures from the size they are given. Members that need a sprite go through the
 * lookup held by the kit, while the others are static and work without one.
 */
#include "app/scenes/InterfaceKit.h"

#include <algorithm>

#include "app/art/InterfaceArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/EventButton.h"
#include "ui/LandscapeUI.h"
#include "ui/PanelAppear.h"
#include "ui/PillLabel.h"
#include "ui/PotraitUI.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The width of a bold capital per unit of font size, for centring a label beside its icon.
constexpr float kCapitalWidth = 0.74f;

// Space between a stat chip's edges and its texts, both sides together.
constexpr float kStatPadding = 24.0f;

}  // namespace

// Gives null when the lookup holds no function. The kit keeps a reference to the lookup, not a
// copy, so the object passed to the constructor must outlive the kit.
const engine::Sprite* InterfaceKit::Sprite(std::string_view name) const {
  return m_Sprites ? m_Sprites(name) : nullptr;
}

GameObject* InterfaceKit::Canvas(const char* name, int order) {
  GameObject* g = GameObject::Create(name);
  g->AddComponent<engine::RectTransform>();
  g->AddComponent<engine::Canvas>()->SetSortingOrder(order);
  return g;
}

GameObject* InterfaceKit::Column(GameObject* canvas) {
  GameObject* column = Stretch("Column", canvas);
  column->AddComponent<ui::PotraitUI>();
  return column;
}

// offsetMin is measured from the lower-left anchor and offsetMax from the upper-right one, so an
// inset from the right or the top is negative. With the defaults the element fills its parent.
GameObject* InterfaceKit::Stretch(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                                  Vector2 offsetMin, Vector2 offsetMax) {
  GameObject* g = GameObject::Create(name, parent->transform());
  auto* rect = g->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetOffsets(offsetMin, offsetMax);
  return g;
}

// Both anchors are the same point, so the size does not follow the parent's. For a centre of (0,
// -20) and a size of 100 by 40, half is (50, 20) and the corners lie at (-50, -40) and (50, 0)
// from the anchor.
GameObject* InterfaceKit::Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 centre, Vector2 size) {
  const Vector2 half = size * 0.5f;
  return Stretch(name, parent, anchor, anchor, centre - half, centre + half);
}

engine::UIImage* InterfaceKit::Image(GameObject* g, std::string_view sprite, const Color& color, bool raycast) const {
  auto* image = g->AddComponent<engine::UIImage>();
  image->SetSprite(Sprite(sprite));
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  // A sprite with a border is drawn sliced, so its corners keep their shape when the element is
  // stretched. The null test comes first because the lookup may return no sprite.
  if (image->sprite() && image->sprite()->HasBorder()) {
    image->SetType(engine::UIImage::Type::Sliced);
    image->SetBorderScale(app::art::InterfaceArt::kScale);
  }
  return image;
}

engine::TextLabel* InterfaceKit::Text(GameObject* g, const std::string& text, float size, const Color& color,
                                      bool bold) {
  auto* label = g->AddComponent<engine::TextLabel>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetBold(bold);
  label->SetFitWidth(true);
  return label;
}

engine::TextLabel* InterfaceKit::Caption(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre,
                                         Vector2 size, const std::string& text, float fontSize, const Color& color,
                                         bool bold) {
  return Text(Box(name, parent, anchor, centre, size), text, fontSize, color, bold);
}

// Expects the caller to have put an image that takes taps on g, as Pill, Round and TextButton do.
// A null event is allowed and leaves out the EventButton.
engine::Button* InterfaceKit::Raises(GameObject* g, const framework::EventObject* event) {
  auto* button = g->AddComponent<engine::Button>();
  if (event) g->AddComponent<framework::EventButton>(event);
  return button;
}

// The box is square and the aspect is preserved, so side limits the longer edge of a sprite that
// is not square. The image does not take taps, which leaves them to the button face beneath.
GameObject* InterfaceKit::Icon(GameObject* parent, const char* name, std::string_view sprite, float side,
                               const Color& color, Vector2 centre) const {
  GameObject* g = Box(name, parent, kCentre, centre, {side, side});
  Image(g, sprite, color)->SetPreserveAspect(true);
  return g;
}

// Measures follow from the size. A pill of 300 by 100 gets a font size of 40, room for content of
// 300 - 52 = 248, an icon of 42 and a gap of 13. Without an icon, both the icon side and the gap
// are 0.
engine::Button* InterfaceKit::Pill(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, Vector2 size,
                                   const std::string& label, const framework::EventObject* event, std::string_view icon,
                                   Style style) const {
  GameObject* g = Box(name, parent, anchor, centre, size);
  const bool primary = style == Style::Primary;
  Image(g, primary ? "button" : "button_secondary", kWhite, true);
  engine::Button* button = Raises(g, event);
  const Color ink = primary ? kInk : kWhite;
  const float fontSize = size.y * 0.40f;
  const float room = size.x - 2.0f * kPillPadding;
  const float iconSide = icon.empty() ? 0.0f : size.y * 0.42f;
  const float gap = icon.empty() ? 0.0f : kPillPadding * 0.5f;
  // Icon and label are centred together, laid out for the text in the language spoken and
  // again when it changes.
  engine::TextLabel* text = Caption(g, "Label", kCentre, {}, {room, size.y * 0.6f}, label, fontSize, ink);
  auto* layout = g->AddComponent<ui::PillLabel>();
  layout->m_Label = text;
  layout->m_LabelBox = text->gameObject()->GetComponent<engine::RectTransform>();
  // The icon box is assigned only when there is an icon; otherwise the field keeps its default.
  if (!icon.empty()) layout->m_IconBox = Icon(g, "Icon", icon, iconSide, ink)->GetComponent<engine::RectTransform>();
  layout->m_Room = room;
  layout->m_IconSide = iconSide;
  layout->m_Gap = gap;
  layout->m_LabelHeight = size.y * 0.6f;
  layout->m_Lift = size.y * 0.04f;
  layout->m_LetterWidth = kCapitalWidth * fontSize;
  // Called last, once the boxes and measures above are all set, so that the first layout works
  // from complete values.
  layout->Arrange();
  return button;
}

// The icon takes 52% of the diameter, so a button 100 across carries one of 52. An empty icon name
// leaves the face bare.
engine::Button* InterfaceKit::Round(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre,
                                    float diameter, std::string_view icon, const framework::EventObject* event) const {
  GameObject* g = Box(name, parent, anchor, centre, {diameter, diameter});
  Image(g, "round_button", kWhite, true)->SetPreserveAspect(true);
  engine::Button* button = Raises(g, event);
  if (!icon.empty()) Icon(g, "Icon", icon, diameter * 0.52f, kWhite);
  return button;
}

engine::Button* InterfaceKit::TextButton(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre,
                                         Vector2 size, const std::string& label, const framework::EventObject* event) {
  GameObject* g = Box(name, parent, anchor, centre, size);
  // A fully clear image shows nothing but gives the button its tap area, so the whole box responds
  // and not just the letters.
  auto* hit = g->AddComponent<engine::UIImage>();
  hit->SetColor(Color::Clear());
  engine::Button* button = Raises(g, event);
  Caption(g, "Label", kCentre, {}, size, label, size.y * 0.5f, kSoft);
  return button;
}

GameObject* InterfaceKit::Card(GameObject* parent, const char* name, Vector2 centre, Vector2 size, bool raycast) const {
  GameObject* g = Box(name, parent, kCentre, centre, size);
  Image(g, "panel", kWhite, raycast);
  return g;
}

// The panel covers its parent. The CanvasGroup lets a single fade apply to everything placed under
// it, and startScale is the scale the arrival begins from.
GameObject* InterfaceKit::Panel(const char* name, GameObject* parent, float startScale) {
  GameObject* g = Stretch(name, parent);
  g->AddComponent<engine::CanvasGroup>();
  g->AddComponent<ui::PanelAppear>()->m_StartScale = startScale;
  return g;
}

// Stores only the place for the side-by-side layout; the portrait place is the one given when the
// element was created.
void InterfaceKit::Landscape(GameObject* g, Region region, Vector2 anchor, Vector2 centre) {
  auto* landscape = g->AddComponent<ui::LandscapeUI>();
  landscape->m_Region = region;
  landscape->m_Anchor = anchor;
  landscape->m_Centre = centre;
}

// The anchor and centre keep their defaults here, since a filled region needs no point within it.
void InterfaceKit::LandscapeFill(GameObject* g, Region region) {
  auto* landscape = g->AddComponent<ui::LandscapeUI>();
  landscape->m_Region = region;
  landscape->m_Fill = true;
}

// The caller receives the number's label through value and must update it, as it starts at "0". In
// a chip of 200 by 100 both texts are 176 wide; the caption is centred 24 below the top and the
// value 13 below the middle. valueSize is passed separately because it does not follow from the
// chip's height.
GameObject* InterfaceKit::Stat(GameObject* parent, const char* name, Vector2 anchor, Vector2 centre, Vector2 size,
                               const std::string& caption, engine::TextLabel*& value, float valueSize) const {
  GameObject* g = Box(name, parent, anchor, centre, size);
  Image(g, "chip", kWhite);
  Caption(g, "Caption", kTop, {0.0f, -size.y * 0.24f}, {size.x - kStatPadding, size.y * 0.26f}, caption, size.y * 0.21f,
          kSoft);
  value = Caption(g, "Value", kCentre, {0.0f, -size.y * 0.13f}, {size.x - kStatPadding, size.y * 0.55f}, "0", valueSize,
                  kGold);
  return g;
}

}  // namespace app
