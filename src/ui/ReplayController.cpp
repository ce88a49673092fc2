/*
 * Replays a recorded game on the panel's own cells. Play parses and checks the text, builds a
 * RulesGame from the record and starts IEPlay, which applies one action per step and has ShowGame
 * redraw the cells and the caption. Tile looks come from the live board's GameBoard, but the
 * numbers come from m_Game alone. Close stops the routine before it drops the game that the
 * routine works on.
 */
#include "ui/ReplayController.h"

#include <algorithm>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/lang/TextFormat.h"
#include "engine/lang/Translation.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/StringHelper.h"
#include "framework/Systems.h"
#include "ui/ObjectSwitch.h"

namespace ui {

void ReplayController::LocateController() { framework::Controllers::Add<ReplayController>(this); }

bool ReplayController::IsActive() const { return gameObject()->activeSelf(); }

bool ReplayController::Play(const std::string& text) {
  auto parsed = board::GameRecord::Parse(text);
  if (!std::holds_alternative<board::GameRecord>(parsed)) return false;
  board::GameRecord& record = std::get<board::GameRecord>(parsed);
  // The whole record first: a playback never stops halfway at an action it cannot show.
  if (record.size != m_Size || std::holds_alternative<std::string>(board::RulesGame::Replay(record))) return false;
  // The routine reads m_Record and m_Game, so it is stopped before either is replaced. A refused
  // record has already returned, leaving a playback under way untouched.
  StopPlaying();
  m_Record = std::move(record);
  m_Game.emplace(m_Record);
  m_Step = 0;
  ShowGame();
  ObjectSwitch::On(m_Panel);
  m_Playing = StartRoutine(IEPlay());
  m_IsPlaying = true;
  return true;
}

void ReplayController::Close() {
  StopPlaying();
  m_Game.reset();
  ObjectSwitch::Off(m_Panel);
}

bool ReplayController::isShown() const { return ObjectSwitch::IsOn(m_Panel); }

const board::Grid<std::int32_t>* ReplayController::shownNumbers() const {
  return m_Game && isShown() ? &m_Game->numbers() : nullptr;
}

engine::Routine ReplayController::IEPlay() {
  while (m_Step < m_Record.actions.size()) {
    // The wait comes before the action, so the deal itself stays up for one step before the first
    // move is applied.
    co_await engine::WaitForSecondsRealtime{kStepSeconds};
    m_Game->Apply(m_Record.actions[m_Step]);
    ++m_Step;
    ShowGame();
  }
  m_IsPlaying = false;
}

void ReplayController::StopPlaying() {
  // A routine that ran to its end has cleared the flag itself, so its old handle is not stopped
  // again.
  if (m_IsPlaying) StopRoutine(m_Playing);
  m_IsPlaying = false;
}

void ReplayController::ShowGame() {
  const framework::BoardTileSystem& rules = framework::Systems::BoardTile();
  const board::Board& looks = framework::Components::GameBoard;
  const board::Grid<std::int32_t>& numbers = m_Game->numbers();
  for (std::int32_t row = 0; row < m_Size; ++row) {
    for (std::int32_t col = 0; col < m_Size; ++col) {
      // Cells are stored row after row: on a board of size 5, row 2 and column 3 is cell 13.
      const Cell& cell = m_Cells[static_cast<std::size_t>(row * m_Size + col)];
      const std::int32_t number = numbers(row, col);
      if (cell.face) cell.face->SetSprite(rules.GetColorNumber(number, looks));
      if (cell.number) {
        cell.number->SetText(framework::StringHelper::GetNumber(number));
        cell.number->SetColor(rules.GetColorTextNumber(number, looks));
      }
    }
  }
  if (!m_Caption) return;
  const std::int32_t points = m_Game->score();
  // The count only picks the singular or plural form; a negative score cast to unsigned would
  // become huge, so it is held at 0 there.
  const std::string score =
      engine::FormatText(engine::TrN("%d point", "%d points", static_cast<std::uint64_t>(std::max(0, points))),
                         {framework::StringHelper::GetNumber(points)});
  const bool over = m_Game->state() == board::GameState::NONE;
  m_Caption->SetText(
      over ? engine::FormatText(engine::Tr("Game over  \xC2\xB7  %s"), {score})
           : engine::FormatText(engine::Tr("Move %d of %d  \xC2\xB7  %s"),
                                {std::to_string(m_Step), std::to_string(m_Record.actions.size()), score}));
}

}  // namespace ui
