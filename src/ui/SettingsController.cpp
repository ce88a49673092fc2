#include "ui/SettingsController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/lang/LanguageChoice.h"
#include "engine/lang/Translation.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/Systems.h"
#include "persistence/PlayerSettingsStore.h"
#include "services/ServicesManager.h"
#include "ui/AccessTexts.h"
#include "ui/LessonController.h"
#include "ui/ObjectSwitch.h"

namespace ui {

using framework::Components;

void SettingsController::LocateController() { framework::Controllers::Add<SettingsController>(this); }

bool SettingsController::IsActive() const { return gameObject()->activeSelf(); }

void SettingsController::BehaviourAwake() {
  Components::Settings = Stored();
  Apply();
  Refresh();
}

void SettingsController::Update() {
  if (isShown() && !ObjectSwitch::IsOn(m_Panel)) Hide();
}

void SettingsController::Show() {
  Refresh();
  ObjectSwitch::Off(m_PauseCard);
  ObjectSwitch::On(m_Card);
}

void SettingsController::Hide() {
  if (!isShown()) return;
  ObjectSwitch::Off(m_Card);
  ObjectSwitch::On(m_PauseCard);
}

bool SettingsController::isShown() const { return ObjectSwitch::IsOn(m_Card); }

void SettingsController::NextLanguage() {
  const auto& known = engine::LanguageChoice::Known();
  const std::string& now = engine::Translation::Language();
  std::size_t at = 0;
  while (at < known.size() && known[at].code != now) ++at;
  const std::string next(known[at + 1 < known.size() ? at + 1 : 0].code);
  // A catalogue that cannot be read leaves the game in English, which it says; the card
  // shows the language that is spoken, and keeps that one.
  engine::Translation::Load(next, engine::Translation::PackagedFolder());
  board::PlayerSettings settings = Components::Settings;
  settings.language = engine::Translation::Language();
  Change(settings);
}

void SettingsController::ToggleColorBlind() {
  board::PlayerSettings settings = Components::Settings;
  settings.palette =
      settings.palette == board::Palette::ColorBlind ? board::Palette::Standard : board::Palette::ColorBlind;
  Change(settings);
}

void SettingsController::ToggleReducedMotion() {
  board::PlayerSettings settings = Components::Settings;
  settings.reducedMotion = !settings.reducedMotion;
  Change(settings);
}

void SettingsController::ToggleLargeText() {
  board::PlayerSettings settings = Components::Settings;
  settings.largeText = !settings.largeText;
  Change(settings);
}

void SettingsController::Change(const board::PlayerSettings& settings) {
  Components::Settings = settings;
  Apply();
  Refresh();
  // A store that cannot be written keeps the change in memory and says so on the next
  // save that reports problems; the choice holds for this run either way.
  if (persistence::IDataService* data = services::ServicesManager::DataNormal())
    persistence::PlayerSettingsStore::Save(settings, *data);
}

board::PlayerSettings SettingsController::Defaults() {
  board::PlayerSettings settings;
  settings.reducedMotion = engine::Application::prefersReducedMotion();
  return settings;
}

board::PlayerSettings SettingsController::Stored() {
  const persistence::IDataService* data = services::ServicesManager::DataNormal();
  return data ? persistence::PlayerSettingsStore::Load(*data, Defaults()) : Defaults();
}

void SettingsController::Apply() const {
  const board::PlayerSettings& settings = Components::Settings;
  if (m_UsePalette) m_UsePalette(settings.palette);
  engine::TextLabel::SetLargeText(settings.largeText);
  // The faces keep their sprites (drawn again in the palette); their numbers change ink.
  framework::Systems::BoardTile().UpdateAllColorNumber();
  if (auto* lesson = framework::Controllers::Get<LessonController>()) lesson->RecolourTiles();
}

void SettingsController::Refresh() const {
  const board::PlayerSettings& settings = Components::Settings;
  // The name follows a change of language made anywhere (--lang, or a test's), as every label does.
  if (m_Language) m_Language->SetTextMaker(LanguageName);
  ShowSwitch(m_ColorBlind, settings.palette == board::Palette::ColorBlind);
  ShowSwitch(m_ReducedMotion, settings.reducedMotion);
  ShowSwitch(m_LargeText, settings.largeText);
}

std::string SettingsController::LanguageName() {
  for (const auto& language : engine::LanguageChoice::Known())
    if (language.code == engine::Translation::Language()) return std::string(language.name);
  return engine::Translation::Language();
}

void SettingsController::ShowSwitch(const Switch& row, bool on) const {
  if (row.state) {
    row.state->SetText(on ? AccessTexts::kOn : AccessTexts::kOff);
    row.state->SetColor(on ? m_OnInk : m_OffInk);
  }
  if (row.look) row.look->SetSprite(on ? m_OnLook : m_OffLook);
}

}  // namespace ui
