/*
 * Keeps the list of finished games and fills a two-tab panel from that list and from the
 * leaderboard service. A game over leads to RecordGame, which adds the game, saves the list and
 * refills the panel if it is open. The player's own rows are written by Fill when there is
 * something new to show, while everyone's tab is polled: ShowTab sends the request and Update
 * compares the service's standing with what was drawn last. BehaviourStart has to load the stored
 * list before a game is recorded, since RecordGame saves the list held in memory.
 */
#include "ui/LeaderboardController.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "board/Board.h"
#include "board/Game.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/DailyMode.h"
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
  // Needed at each opening, because RecordGame leaves the rows alone while the panel is hidden.
  Fill();
  // The tab used last opens again. On a hidden panel the Update call inside ShowTab returns early,
  // so everyone's lines are filled by the first Update after the panel is on.
  ShowTab(m_Tab);
  ObjectSwitch::On(m_Panel);
}

void LeaderboardController::ShowTab(Tab tab) {
  m_Tab = tab;
  ObjectSwitch::Set(m_Mine, tab == Tab::Mine);
  ObjectSwitch::Set(m_MineMark, tab == Tab::Mine);
  ObjectSwitch::Set(m_Everyone, tab == Tab::Everyone);
  ObjectSwitch::Set(m_EveryoneMark, tab == Tab::Everyone);
  if (tab != Tab::Everyone) return;
  // Asked again at each look: the board moves while the day goes on.
  m_ShownStatus.reset();
  // The day that DailyMode holds goes first; today's is asked for when it holds none.
  if (services::ILeaderBoardService* leaderBoard = services::ServicesManager::LeaderBoard())
    leaderBoard->RequestDailyBoard(framework::DailyMode::Day().value_or(framework::DailyMode::Today()).Text());
  // With the panel already open this draws the tab at once instead of in the next frame.
  Update();
}

void LeaderboardController::Update() {
  if (m_Tab != Tab::Everyone || !isShown()) return;
  const services::ILeaderBoardService* leaderBoard = services::ServicesManager::LeaderBoard();
  // Stands in for a missing service, so that case takes the same path as the others and ends in
  // the kNoServer text.
  static const services::DailyStanding kNone{services::DailyStanding::Status::NoServer, {}, {}, {}};
  const services::DailyStanding& standing = leaderBoard ? leaderBoard->DailyBoard() : kNone;
  // After the reset in ShowTab the empty m_ShownStatus equals no status, so the first pass here
  // fills the tab whatever the other two values are.
  if (m_ShownStatus == standing.status && m_ShownLines == standing.top.size() && m_ShownOwn == standing.own) return;
  FillEveryone(standing);
}

void LeaderboardController::FillEveryone(const services::DailyStanding& standing) {
  using Status = services::DailyStanding::Status;
  m_ShownStatus = standing.status;
  m_ShownLines = standing.top.size();
  m_ShownOwn = standing.own;
  const bool ready = standing.status == Status::Ready;
  // The server's numbers are wider than the game's own, which the number cache holds.
  const auto fillLine = [](const EveryoneRow& row, const board::LeaderboardEntry& entry) {
    if (row.rank) row.rank->SetText(std::to_string(entry.rank));
    // A name is the player's own text, shown as it is typed.
    if (row.name) row.name->SetText(entry.name);
    if (row.score) row.score->SetText(std::to_string(entry.score));
    if (row.topTile) row.topTile->SetText(std::to_string(entry.topTile));
  };
  // Rows past the end of the standing are switched off: with ten rows and three entries, rows 3 to
  // 9 go. Unless the status is Ready all of them do, so no old scores stay beside a message.
  for (std::size_t i = 0; i < m_EveryoneRows.size(); ++i) {
    const bool filled = ready && i < standing.top.size();
    ObjectSwitch::Set(m_EveryoneRows[i].root, filled);
    if (filled) fillLine(m_EveryoneRows[i], standing.top[i]);
  }
  const bool own = ready && standing.own.has_value();
  ObjectSwitch::Set(m_Own.root, own);
  if (own) fillLine(m_Own, *standing.own);
  // Stays null when the board is ready and has entries, which hides the status line below.
  const char* status = nullptr;
  if (standing.status == Status::Loading || standing.status == Status::Idle) status = kLoading;
  if (standing.status == Status::Offline) status = kOffline;
  if (standing.status == Status::NoServer) status = kNoServer;
  if (ready && standing.top.empty()) status = kNobody;
  if (!m_Status) return;
  ObjectSwitch::Set(m_Status->gameObject(), status != nullptr);
  // The captured pointer leads to one of the class's constant strings, so it stays valid for as
  // long as the label keeps the function.
  if (status) m_Status->SetTextMaker([status] { return engine::Tr(status); });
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
  // A record over the limit is dropped but the game still goes on the list; Fill then turns off
  // its play button and mark, and PlayBack ignores its line.
  if (game.record && game.record->size() > persistence::BestGame::kMaxRecordLength) game.record.reset();
  if (!m_BestGames.Add(game)) return;
  persistence::IDataService* data = services::ServicesManager::DataSecure();
  // A save that fails is the store's to log, once for every record until its reason
  // changes or a save works; the list stays in memory and goes with the next save.
  if (data) m_BestGames.Save(*data);
  if (isShown()) Fill();
}

// Row i shows games()[i], so the row's index is the game's index. The check covers a line past the
// end of the list as well as a game without a record.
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
  // tm_year counts from 1900 and tm_mon from 0, so 125, 0 and 9 give 2025-01-09. The remainder
  // holds the year to four digits.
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
