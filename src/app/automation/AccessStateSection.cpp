/*
 * Adds accessibility facts to the state dump through two registered builders. One reads the
 * player's settings directly; the other calls UiStateSection for its base object, and AddToUi then
 * writes its members into it. Values come from live controllers and components whenever a builder
 * runs, so nothing is cached here.
 */
#include "app/automation/AccessStateSection.h"

#include <string>

#include "app/automation/StateDump.h"
#include "app/automation/UiStateSection.h"
#include "engine/core/GameObject.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/Button.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "persistence/PlayerSettingsStore.h"
#include "ui/BoardFocus.h"
#include "ui/PanelFocus.h"
#include "ui/SettingsController.h"

namespace app {

void AccessStateSection::Add() {
  StateDump::AddSection("settings", Settings);
  StateDump::AddSection("ui", [] {
    engine::Json ui = UiStateSection::Build();
    // Members can be written by name only into an object; any other result is passed on as it
    // came.
    if (ui.is_object()) AddToUi(ui);
    return ui;
  });
}

engine::Json AccessStateSection::Settings() {
  const board::PlayerSettings& settings = framework::Components::Settings;
  engine::Json section = engine::Json::object();
  section["language"] = engine::Translation::Language();
  section["palette"] = std::string(persistence::PlayerSettingsStore::PaletteName(settings.palette));
  section["reducedMotion"] = settings.reducedMotion;
  section["largeText"] = settings.largeText;
  return section;
}

void AccessStateSection::AddToUi(engine::Json& ui) {
  const auto* focus = framework::Controllers::Get<ui::BoardFocus>();
  // A missing controller reads the same as a hidden ring: null, so a reader need not tell them
  // apart.
  ui["focus"] = focus && focus->isShown() ? engine::Json::array({focus->row(), focus->col()}) : engine::Json(nullptr);
  const auto* settings = framework::Controllers::Get<ui::SettingsController>();
  ui["settingsCard"] = settings && settings->isShown();
  const auto* panels = framework::Controllers::Get<ui::PanelFocus>();
  const engine::Button* focused = panels ? panels->focused() : nullptr;
  // Both branches are wrapped in Json because a string and a null pointer have no common type.
  ui["panelFocus"] = focused ? engine::Json(focused->gameObject()->name()) : engine::Json(nullptr);
  ui["announcement"] = engine::Announcer::last();
}

}  // namespace app
