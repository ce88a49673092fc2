/*
 * Reads the interface section from the registered controllers and the main UI's objects at each
 * dump. The UIController is the one requirement; the other controllers are optional, and a missing
 * one reads as closed, off or empty text. The members are thus the same whenever a main UI exists,
 * and a script can compare them without first testing for them.
 */
#include "app/automation/UiStateSection.h"

#include "app/automation/StateDump.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/Controllers.h"
#include "ui/ArtController.h"
#include "ui/AutoFixUIController.h"
#include "ui/DailyResultController.h"
#include "ui/LeaderboardController.h"
#include "ui/LessonController.h"
#include "ui/ObjectSwitch.h"
#include "ui/ReplayController.h"
#include "ui/StatsController.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace app {
namespace {

// A label that isn't there gives empty text, the same as one that shows nothing.
std::string TextOf(const engine::TextLabel* label) { return label ? label->text() : std::string(); }

// A missing button counts as one that takes no taps.
bool Interactable(const engine::Button* button) { return button && button->interactable(); }

}  // namespace

void UiStateSection::Add() { StateDump::AddSection("ui", Build); }

engine::Json UiStateSection::Build() {
  const auto* ui = framework::Controllers::Get<ui::UIController>();
  // This check must come before the member reads below, which all go through ui.
  if (!ui) return engine::Json(nullptr);
  // artTest() is seen through a more general type; the cast gives null when it is unset or another
  // kind, and "moreStars" and "gameOver" are then false.
  const auto* art = dynamic_cast<const ui::ArtController*>(ui->artTest());
  engine::Json section = engine::Json::object();
  section["block"] = ui::ObjectSwitch::IsOn(ui->m_Block);
  section["pause"] = ui::ObjectSwitch::IsOn(ui->m_Pause);
  section["target"] = ui::ObjectSwitch::IsOn(ui->m_GetTarget);
  section["moreStars"] = art && art->isGetStarShown();
  section["gameOver"] = art && art->isGameOverShown();
  section["inGame"] = ui::ObjectSwitch::IsOn(ui->m_InGameUI);
  section["undoInteractable"] = Interactable(ui->m_BtnSkillUndo);
  section["breakInteractable"] = Interactable(ui->m_BtnSkillBreak);
  section["bestLabel"] = TextOf(ui->m_TextBestNumber);
  section["starLabel"] = TextOf(ui->m_TextStar);
  section["targetText"] = TextOf(ui->m_TextNextTarget);
  section["scoreLabel"] = TextOf(ui->m_TextScore);
  section["goalLabel"] = TextOf(ui->m_TextGoal);
  const auto* toast = framework::Controllers::Get<ui::ToastController>();
  // The empty string keeps the member a text when no ToastController is registered, so its type
  // doesn't change between dumps.
  section["toast"] = toast ? toast->text() : std::string();
  section["confirmRestart"] = ui::ObjectSwitch::IsOn(ui->m_ConfirmRestart);
  section["breakHint"] = ui::ObjectSwitch::IsOn(ui->m_BreakHint);
  const auto* lesson = framework::Controllers::Get<ui::LessonController>();
  section["lesson"] = lesson && lesson->isShown();
  const auto* leaderboard = framework::Controllers::Get<ui::LeaderboardController>();
  section["leaderboard"] = leaderboard && leaderboard->isShown();
  // "mine" is also the answer without a LeaderboardController, so read this together with
  // "leaderboard" to know whether a tab is really on show.
  section["leaderboardTab"] =
      leaderboard && leaderboard->tab() == ui::LeaderboardController::Tab::Everyone ? "everyone" : "mine";
  const auto* replay = framework::Controllers::Get<ui::ReplayController>();
  section["replay"] = replay && replay->isShown();
  const auto* stats = framework::Controllers::Get<ui::StatsController>();
  section["stats"] = stats && stats->isShown();
  const auto* dailyResult = framework::Controllers::Get<ui::DailyResultController>();
  section["dailyResult"] = dailyResult && dailyResult->isShown();
  const auto* fit = framework::Controllers::Get<ui::AutoFixUIController>();
  // False means portrait or no AutoFixUIController at all; the two can't be told apart here.
  section["landscape"] = fit && fit->isLandscape();
  return section;
}

}  // namespace app
