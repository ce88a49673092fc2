#include "app/scenes/AccessInterface.h"

#include "app/art/SpriteAtlas.h"
#include "app/scenes/InterfaceKit.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "ui/AccessTexts.h"
#include "ui/BoardFocus.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/PanelAppear.h"
#include "ui/PanelFocus.h"
#include "ui/PlayAnnouncer.h"
#include "ui/SettingsController.h"
#include "ui/UIController.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Kit = InterfaceKit;
using Texts = ui::AccessTexts;

// Over every tile of the live board, also one sliding into another (sortOrderTileTextTop).
constexpr int kRingSortOrder = 30;
// The card stands where the pause card does and is as large.
constexpr Vector2 kCardCentre{0, 10};
constexpr Vector2 kCardSize{440, 560};
// The card's close button, as large as the pause card's corner buttons.
constexpr float kCloseDiameter = 66.0f;
// The rows, top to bottom: the name on the left, its state on the right.
constexpr float kFirstRowY = 100.0f;
constexpr float kRowPitch = 92.0f;
constexpr float kNameX = -65.0f;
constexpr Vector2 kNameSize{214, 64};
constexpr float kStateX = 120.0f;
constexpr Vector2 kStateSize{112, 58};
// The language row gives its chip the room of the longest language name, "Português
// (Brasil)", and its own name less.
constexpr float kLanguageNameX = -107.0f;
constexpr Vector2 kLanguageNameSize{130, 64};
constexpr float kLanguageX = 76.0f;
constexpr Vector2 kLanguageSize{200, 58};
// The focus frame reaches this far past the button it is on.
constexpr float kFrameMargin = 7.0f;

float RowY(int row) { return kFirstRowY - kRowPitch * static_cast<float>(row); }

void RowName(GameObject* card, const char* name, int row, const char* text, float x = kNameX,
             Vector2 size = kNameSize) {
  Kit::Caption(card, name, Kit::kCentre, {x, RowY(row)}, size, text, 24, Kit::kWhite)
      ->SetAlign(engine::TextLabel::Align::Left);
}

// An on/off row: its name and a pill that shows the state and switches it.
ui::SettingsController::Switch SwitchRow(const Kit& kit, GameObject* card, const char* name, int row, const char* text,
                                         std::function<void()> toggle) {
  RowName(card, (std::string(name) + "Name").c_str(), row, text);
  GameObject* pill = Kit::Box(name, card, Kit::kCentre, {kStateX, RowY(row)}, kStateSize);
  ui::SettingsController::Switch part;
  part.look = kit.Image(pill, "button_secondary", Kit::kWhite, true);
  Kit::Raises(pill, nullptr)->AddListener(std::move(toggle));
  part.state = Kit::Caption(pill, "State", Kit::kCentre, {0, 2}, {kStateSize.x - 28, kStateSize.y * 0.6f}, Texts::kOff,
                            24, Kit::kWhite);
  return part;
}

void BuildCard(const Kit& kit, const GameInterface::Parts& interface, ui::SettingsController& settings) {
  ui::UIController& game = *interface.ui;
  GameObject* pause = game.m_Pause;
  GameObject* pauseCard = pause ? pause->FindChild("Card") : nullptr;
  if (!pause || !pauseCard) return;
  settings.m_Panel = pause;
  settings.m_PauseCard = pauseCard;

  kit.Round(pauseCard, "Settings", Kit::kCentre, {GameInterface::PauseRowX(0), GameInterface::kPauseRowY},
            GameInterface::kPauseRowButton, "icon_settings", nullptr)
      ->AddListener([&settings] { settings.Show(); });

  GameObject* card = kit.Card(pause, "Settings", kCardCentre, kCardSize);
  card->AddComponent<engine::CanvasGroup>();
  card->AddComponent<ui::PanelAppear>()->m_StartScale = 0.94f;
  settings.m_Card = card;
  Kit::Caption(card, "Title", Kit::kTop, {0, -80}, {300, 64}, Texts::kSettingsTitle, 42, Kit::kWhite);
  engine::Button* close = kit.Round(card, "Close", Kit::kTopRight, {-52, -52}, kCloseDiameter, "icon_close", nullptr);
  close->AddListener([&settings] { settings.Hide(); });
  // Before the pause panel's own buttons, which the card covers.
  ui::KeyboardShortcuts& keys = *interface.keyboard;
  keys.m_Escape.insert(keys.m_Escape.begin(), close);
  keys.m_Confirm.insert(keys.m_Confirm.begin(), close);

  // The language row shows the language spoken, by its own name; a tap goes on to the next.
  RowName(card, "LanguageName", 0, Texts::kLanguage, kLanguageNameX, kLanguageNameSize);
  GameObject* language = Kit::Box("Language", card, Kit::kCentre, {kLanguageX, RowY(0)}, kLanguageSize);
  kit.Image(language, "chip", Kit::kWhite, true);
  Kit::Raises(language, nullptr)->AddListener([&settings] { settings.NextLanguage(); });
  settings.m_Language =
      Kit::Caption(language, "Value", Kit::kCentre, {0, 1}, {kLanguageSize.x - 20, 30}, "English", 20, Kit::kWhite);

  settings.m_ColorBlind =
      SwitchRow(kit, card, "ColorBlind", 1, Texts::kColorBlindTiles, [&settings] { settings.ToggleColorBlind(); });
  settings.m_ReducedMotion =
      SwitchRow(kit, card, "ReducedMotion", 2, Texts::kReducedMotion, [&settings] { settings.ToggleReducedMotion(); });
  settings.m_LargeText =
      SwitchRow(kit, card, "LargeText", 3, Texts::kLargerText, [&settings] { settings.ToggleLargeText(); });
  settings.m_OnLook = kit.Sprite("button");
  settings.m_OffLook = kit.Sprite("button_secondary");
  settings.m_OnInk = Kit::kInk;
  settings.m_OffInk = Kit::kWhite;
  settings.m_UsePalette = [](board::Palette palette) { art::SpriteAtlas::UsePalette(palette); };
  card->SetActive(false);
}

// The board's ring: a cell-sized sprite among the live tiles, shown by the board's focus.
GameObject* BuildRing(const Kit& kit, engine::Transform* tilesRoot) {
  GameObject* ring = GameObject::Create("FocusRing", tilesRoot);
  auto* renderer = ring->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(kit.Sprite("focus_ring"));
  renderer->SetSortingOrder(kRingSortOrder);
  ring->SetActive(false);
  return ring;
}

// The panels' frame, copied onto the focused button; inert where it is kept.
GameObject* BuildFrameTemplate(const Kit& kit, GameObject* owner) {
  GameObject* frame =
      Kit::Stretch("FocusFrame", owner, {0, 0}, {1, 1}, {-kFrameMargin, -kFrameMargin}, {kFrameMargin, kFrameMargin});
  kit.Image(frame, "focus_frame", Kit::kWhite, false);
  frame->SetActive(false);
  return frame;
}

}  // namespace

AccessInterface::Parts AccessInterface::Build(const GameInterface::Parts& interface, engine::Transform* tilesRoot,
                                              const GameInterface::SpriteLookup& sprites) {
  const Kit kit(sprites);
  Parts parts;
  parts.settingsObject = GameObject::Create("SettingsController");
  parts.settings = parts.settingsObject->AddComponent<ui::SettingsController>();
  BuildCard(kit, interface, *parts.settings);

  parts.focusObject = GameObject::Create("FocusController");
  parts.focus = parts.focusObject->AddComponent<ui::BoardFocus>();
  parts.focus->m_PlayClick = interface.playClick;
  parts.focus->m_Ring = BuildRing(kit, tilesRoot);
  parts.panelFocusObject = GameObject::Create("PanelFocusController");
  parts.panelFocus = parts.panelFocusObject->AddComponent<ui::PanelFocus>();
  parts.panelFocus->m_PlayClick = interface.playClick;
  parts.panelFocus->m_Keys = interface.keyboard;
  parts.panelFocus->m_FrameTemplate = BuildFrameTemplate(kit, parts.panelFocusObject);

  parts.announcerObject = GameObject::Create("PlayAnnouncer");
  parts.announcer = parts.announcerObject->AddComponent<ui::PlayAnnouncer>();
  return parts;
}

void AccessInterface::AttachControllers(const Parts& parts, engine::GameObject& hub) {
  for (GameObject* controller :
       {parts.settingsObject, parts.focusObject, parts.panelFocusObject, parts.announcerObject})
    if (controller) controller->transform()->SetParent(hub.transform(), false);
}

}  // namespace app
