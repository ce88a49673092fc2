#pragma once
#include <functional>
#include <string>

#include "board/PlayerSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "framework/IController.h"
#include "framework/IEventAwake.h"

namespace engine {
class GameObject;
class TextLabel;
class UIImage;
struct Sprite;
}  // namespace engine

namespace ui {

// The settings card, opened by the gear on the pause panel in the pause card's place:
// the language, colour-blind tiles, reduced motion and larger text. A choice applies at
// once (every text shown is in the other language, the board's faces are drawn in the
// other palette, animations and labels follow from the next frame), is kept in the store
// as plain entries and read again at the next start (the language by the program, before
// the first scene, where --lang asks for none); a first start takes reduced motion from
// the system where it tells (the browser's prefers-reduced-motion). The card closes with its button, Escape, Enter, or
// with the pause panel it stands on.
class SettingsController : public engine::Behaviour, public framework::IController, public framework::IEventAwake {
 public:
  // One on/off row: the pill that shows the state and the word on it.
  struct Switch {
    engine::UIImage* look = nullptr;
    engine::TextLabel* state = nullptr;
  };

  // Set by the scene builder: the pause panel the card stands on, the pause card it
  // takes the place of, the card itself and its rows; the pill's look for on and off; and
  // the ink on it; and how the board's faces are shown in a palette (the art's atlas).
  engine::GameObject* m_Panel = nullptr;
  engine::GameObject* m_PauseCard = nullptr;
  engine::GameObject* m_Card = nullptr;
  engine::TextLabel* m_Language = nullptr;
  Switch m_ColorBlind;
  Switch m_ReducedMotion;
  Switch m_LargeText;
  const engine::Sprite* m_OnLook = nullptr;
  const engine::Sprite* m_OffLook = nullptr;
  engine::Color m_OnInk;
  engine::Color m_OffInk;
  std::function<void(board::Palette)> m_UsePalette;

  void LocateController() override;
  bool IsActive() const override;
  // Reads the stored settings and applies them, before the board is first laid out.
  void BehaviourAwake() override;
  // The card goes when its pause panel goes, so that the panel opens on its own card.
  void Update() override;

  void Show();
  void Hide();
  bool isShown() const;

  // Speaks the next language the game knows (after the last, English again), at once on
  // every text shown, and keeps it as the player's choice.
  void NextLanguage();
  void ToggleColorBlind();
  void ToggleReducedMotion();
  void ToggleLargeText();
  // Takes the settings: applies them at once, shows them on the card and keeps them.
  void Change(const board::PlayerSettings& settings);

  // What a player who has chosen nothing has: the system's wish for reduced motion.
  static board::PlayerSettings Defaults();
  // The stored settings, over the defaults.
  static board::PlayerSettings Stored();
  // The language spoken, by its own name ("Deutsch").
  static std::string LanguageName();

 private:
  void Apply() const;
  void Refresh() const;
  void ShowSwitch(const Switch& row, bool on) const;
};

}  // namespace ui
