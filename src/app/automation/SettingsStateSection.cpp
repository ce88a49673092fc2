/*
 * Registers a dump section that asks Translation for the language at each dump, so a change shows
 * in the next one.
 */
#include "app/automation/SettingsStateSection.h"

#include "app/automation/StateDump.h"
#include "engine/lang/Translation.h"

namespace app {

void SettingsStateSection::Add() { StateDump::AddSection("settings", Build); }

engine::Json SettingsStateSection::Build() {
  engine::Json settings = engine::Json::object();
  settings["language"] = engine::Translation::Language();
  return settings;
}

}  // namespace app
