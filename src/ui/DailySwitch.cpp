#include "ui/DailySwitch.h"

#include "board/BoardData.h"
#include "board/DailyBoard.h"
#include "board/Game.h"
#include "engine/core/GameObject.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/DailyMode.h"
#include "framework/EventController.h"
#include "framework/EventParam.h"
#include "framework/EventsList.h"
#include "gameplay/SkillController.h"
#include "gameplay/SpawnController.h"
#include "persistence/DataController.h"
#include "ui/DailyResultController.h"
#include "ui/ObjectSwitch.h"
#include "ui/UIController.h"

namespace ui {

void DailySwitch::LocateController() { framework::Controllers::Add<DailySwitch>(this); }

bool DailySwitch::IsActive() const { return gameObject()->activeSelf(); }

void DailySwitch::BehaviourStart() { ShowButtons(); }

void DailySwitch::ShowButtons() {
  const bool daily = framework::DailyMode::IsOn();
  const bool canDeal = DailyCanBePlayed();
  for (engine::GameObject* button : m_ToDaily) ObjectSwitch::Set(button, !daily && canDeal);
  for (engine::GameObject* button : m_ToClassic) ObjectSwitch::Set(button, daily);
}

bool DailySwitch::DailyCanBePlayed() {
  const auto* data = framework::Controllers::Get<const board::BoardData>();
  return data && board::DailyBoard::Fits(*data);
}

void DailySwitch::ToDaily() {
  if (DailyCanBePlayed()) Ask(true);
}

void DailySwitch::ToClassic() { Ask(false); }

bool DailySwitch::IsMoveInFlight() {
  const board::GameState state = framework::Components::GameData.state;
  if (state == board::GameState::MOVE_DOWN) return true;
  const auto* skill = framework::Controllers::Get<gameplay::SkillController>();
  return state == board::GameState::BREAK_ONE && skill && skill->IsBreaking();
}

void DailySwitch::Ask(bool daily) {
  if (!IsMoveInFlight()) {
    Switch(daily);
    return;
  }
  // A routine, not a check each frame: it keeps the loop awake until the move settles.
  const bool started = !m_Waiting;
  m_Waiting = daily;
  if (started) StartRoutine(WaitAndSwitch());
}

engine::Routine DailySwitch::WaitAndSwitch() {
  co_await engine::WaitUntil{[] { return !IsMoveInFlight(); }};
  const bool daily = *m_Waiting;
  m_Waiting.reset();
  Switch(daily);
}

void DailySwitch::Switch(bool daily) {
  board::Game& game = framework::Components::GameData;
  auto* data = framework::Controllers::Get<persistence::DataController>();
  auto* spawn = framework::Controllers::Get<gameplay::SpawnController>();
  auto* hub = framework::Controllers::Get<framework::EventController>();
  const auto* events = framework::Controllers::Get<framework::EventsList>();
  if (!data || !spawn || !hub || !events) return;
  // A hammer armed and waiting for its tile is put down: the board is as it stands.
  if (game.state == board::GameState::BREAK_ONE) game.state = board::GameState::PLAY;
  // The game left behind is saved under its own keys before the mode changes them.
  if (game.state == board::GameState::PLAY)
    data->SaveGame();
  else
    data->SaveData();
  if (daily)
    framework::DailyMode::Play(framework::DailyMode::Today());
  else
    framework::DailyMode::Stop();
  // Then the other game comes in as at a start: its records are read, the board on screen
  // goes, and the new game's board is laid out from its save (or dealt), with the end
  // screens and the pause panel closed.
  if (auto* result = framework::Controllers::Get<DailyResultController>()) result->Hide();
  spawn->ClearLastGame();
  data->Load();
  game.state = board::GameState::NONE;
  hub->RaiseEvent(events->GAME_INIT, framework::EventParam(gameObject()));
  if (auto* ui = framework::Controllers::Get<UIController>()) {
    // A goal notice of the game left goes with it.
    ui->HideGetTarget();
    ui->UpdateStar();
    ui->UpdateUndo();
    ui->UpdateBestNumber();
    ui->ShowScoreAtOnce();
  }
  ShowButtons();
}

}  // namespace ui
