#include "ui/LeaderboardController.h"

#include <cstdio>
#include <ctime>

#include "board/Board.h"
#include "board/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/StringHelper.h"
#include "framework/Systems.h"
#include "services/ServicesManager.h"
#include "ui/ObjectSwitch.h"
#include "ui/ReplayController.h"

namespace ui {

void LeaderboardController::LocateController() { framework::Controllers::Add<LeaderboardController>(this); }

bool LeaderboardController::IsActive() const { return gameObject()->activeSelf(); }

void LeaderboardController::SetListenEvents(framework::EventController& controller,
                                            const framework::EventsList& events) {
  controller.ListenEvent(events.GAME_OVER, [this](framework::EventParam) { RecordGame(); });
  controller.ListenEvent(events.UI_LEADER_BOARD, [this](framework::EventParam) { Show(); });
}

void LeaderboardController::BehaviourStart() {
  if (const persistence::IDataService* data = services::ServicesManager::DataSecure())
    m_BestGames = persistence::BestGames::Load(*data);
}

void LeaderboardController::Show() {
  Fill();
  ObjectSwitch::On(m_Panel);
}

void LeaderboardController::Hide() { ObjectSwitch::Off(m_Panel); }

bool LeaderboardController::isShown() const { return ObjectSwitch::IsOn(m_Panel); }

void LeaderboardController::RecordGame() {
  persistence::BestGame game;
  game.score = framework::Components::GameData.score;
  game.bestNumber = framework::Components::GameBoard.maxNumber;
  game.date = Today();
  // The record from the deal to this game over; the answer to the star offer that may
  // follow changes only the stars.
  game.record = framework::Systems::Record().Text();
  if (game.record && game.record->size() > persistence::BestGame::kMaxRecordLength) game.record.reset();
  if (!m_BestGames.Add(game)) return;
  persistence::IDataService* data = services::ServicesManager::DataSecure();
  // A save that fails is the store's to log, once for every record until its reason
  // changes or a save works; the list stays in memory and goes with the next save.
  if (data) m_BestGames.Save(*data);
  if (isShown()) Fill();
}

void LeaderboardController::PlayBack(std::size_t line) {
  const auto& games = m_BestGames.games();
  if (line >= games.size() || !games[line].record) return;
  if (auto* replay = framework::Controllers::Get<ReplayController>()) replay->Play(*games[line].record);
}

std::string LeaderboardController::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1, local.tm_mday);
  return text;
}

void LeaderboardController::Fill() {
  const auto& games = m_BestGames.games();
  for (std::size_t i = 0; i < m_Rows.size(); ++i) {
    const Row& row = m_Rows[i];
    const bool filled = i < games.size();
    ObjectSwitch::Set(row.root, filled);
    if (!filled) continue;
    if (row.score) row.score->SetText(framework::StringHelper::GetNumber(games[i].score));
    if (row.bestNumber) row.bestNumber->SetText(framework::StringHelper::GetNumber(games[i].bestNumber));
    if (row.date) row.date->SetText(games[i].date);
    if (row.play) row.play->SetInteractable(games[i].record.has_value());
    ObjectSwitch::Set(row.playMark, games[i].record.has_value());
  }
  ObjectSwitch::Set(m_Empty, games.empty());
}

}  // namespace ui
