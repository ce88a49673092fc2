/*
 * Registers two dump sections that both read DailyMode, one for the kind of run and one for its
 * day. The second also asks the StatsController whether that day has counted.
 */
#include "app/automation/DailyStateSection.h"

#include "app/automation/StateDump.h"
#include "framework/Controllers.h"
#include "framework/DailyMode.h"
#include "ui/StatsController.h"

namespace app {

void DailyStateSection::Add() {
  StateDump::AddSection("mode", Mode);
  StateDump::AddSection("daily", Daily);
}

engine::Json DailyStateSection::Mode() { return framework::DailyMode::IsOn() ? "daily" : "classic"; }

engine::Json DailyStateSection::Daily() {
  const auto& day = framework::DailyMode::Day();
  if (!day) return engine::Json(nullptr);
  const auto* stats = framework::Controllers::Get<ui::StatsController>();
  engine::Json section = engine::Json::object();
  section["day"] = day->Text();
  // False as well when no StatsController is registered, since there are no stats to ask.
  section["counted"] = stats && stats->stats().HasCounted(day->Text());
  return section;
}

}  // namespace app
