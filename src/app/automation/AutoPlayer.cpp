/*
 * Plays the game unattended, taking at most one step per frame in BeforeFrame. Hub events set
 * flags for a finished game or an open target notice, and BeforeFrame answers these before it
 * considers a tap. A tap is judged one frame later, when its effect on the board can be seen.
 * Steps are spaced by a shared time stamp, which in unpaced play lets the next step follow at
 * once.
 */
#include "app/automation/AutoPlayer.h"

#include "app/automation/BoardTap.h"
#include "app/automation/ButtonPresser.h"
#include "board/Board.h"
#include "board/Tile.h"
#include "engine/core/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventButton.h"
#include "framework/EventController.h"
#include "framework/EventObject.h"
#include "framework/EventsList.h"
#include "gameplay/PlayController.h"
#include "gameplay/SpawnController.h"
#include "ui/ObjectSwitch.h"
#include "ui/UIController.h"

namespace app {
namespace {

using framework::Components;

// Pauses of the demo in a window, in real seconds.
constexpr double kPauseBetweenMoves = 0.35;
constexpr double kPauseOnScreens = 1.0;

// Depth-first search through the object and its descendants. It ignores whether they are shown, so
// a hidden button still counts as present.
bool HoldsButtonFor(const engine::GameObject& object, const std::string& event) {
  if (const auto* button = object.GetComponent<framework::EventButton>())
    if (button->eventObj() && button->eventObj()->name() == event) return true;
  for (const auto& child : object.children())
    if (HoldsButtonFor(*child, event)) return true;
  return false;
}

// Whether the scene has a button for the event anywhere, shown or hidden.
bool SceneHasButtonFor(const std::string& event) {
  for (const auto& root : engine::SceneManager::ActiveScene().roots())
    if (HoldsButtonFor(*root, event)) return true;
  return false;
}

void RestartWithoutInterface() {
  framework::EventController* hub = framework::Controllers::Get<framework::EventController>();
  const framework::EventsList* events = framework::Controllers::Get<framework::EventsList>();
  if (hub && events) hub->RaiseEvent(events->GAME_RESTART, framework::EventParam(hub->gameObject()));
}

bool IsPausePanelShown() {
  const ui::UIController* ui = framework::Controllers::Get<ui::UIController>();
  return ui && ui::ObjectSwitch::IsOn(ui->m_Pause);
}

// Runs the check that follows a target notice directly, for a scene with no button to confirm it.
void ConfirmTargetWithoutInterface() {
  if (gameplay::SpawnController* spawn = framework::Controllers::Get<gameplay::SpawnController>())
    spawn->CheckGameOverAfterShowGetTarget();
}

}  // namespace

AutoPlayer::AutoPlayer(int merges, bool paced) : m_Merges(merges), m_Paced(paced) {}

void AutoPlayer::ListenToHub() {
  framework::EventController* hub = framework::Controllers::Get<framework::EventController>();
  const framework::EventsList* events = framework::Controllers::Get<framework::EventsList>();
  // The id makes sure each hub is listened to once although this runs every frame. A hub with a
  // new id gets fresh handlers, and flags raised through the previous one are dropped. The
  // handlers capture this, so the player must outlive their use.
  if (!hub || !events || hub->GetInstanceID() == m_HubId) return;
  m_HubId = hub->GetInstanceID();
  m_TargetNotice = false;
  m_GameOver = false;
  hub->ListenEvent(events->GAME_GET_TARGET, [this](framework::EventParam) { m_TargetNotice = true; });
  hub->ListenEvent(events->UI_NEW_TARGET_OK, [this](framework::EventParam) { m_TargetNotice = false; });
  hub->ListenEvent(events->GAME_OVER, [this](framework::EventParam) {
    m_GameOver = true;
    ++m_Games;
    m_NextStepAt = engine::FrameTime::realtimeSinceStartup() + (m_Paced ? kPauseOnScreens : 0.0);
  });
  hub->ListenEvent(events->GAME_RESTART, [this](framework::EventParam) {
    m_GameOver = false;
    m_TargetNotice = false;
  });
}

bool AutoPlayer::ReadyForNextStep() { return engine::FrameTime::realtimeSinceStartup() >= m_NextStepAt; }

// Three outcomes: the button is pressed; it exists but cannot be pressed yet, so nothing happens
// and a later frame tries again; or the scene has none and the fallback runs.
void AutoPlayer::Confirm(const char* event, void (*withoutButton)()) {
  std::string why;
  if (ButtonPresser::Press(event, why)) return;
  if (!SceneHasButtonFor(event)) withoutButton();
}

void AutoPlayer::BeforeFrame() {
  if (engine::Application::isQuitting()) return;
  const gameplay::SpawnController* spawn = framework::Controllers::Get<gameplay::SpawnController>();
  const gameplay::PlayController* play = framework::Controllers::Get<gameplay::PlayController>();
  if (!spawn || !play) return;
  ListenToHub();

  if (m_TapSent) {
    // The tap went in during the last frame: it counts once it started a merge.
    m_TapSent = false;
    if (Components::GameData.state == board::GameState::MOVE_DOWN || play->IsMoving()) ++m_Moves;
  }
  // On a board where merges are rare or impossible (one cell) games end one after the
  // other: as many games as merges asked for end the run as well.
  if (m_Moves >= m_Merges || m_Games >= m_Merges) {
    // A finished game may quit at once, but after the last merge the board must first come to
    // rest.
    if (m_GameOver || spawn->IsBoardAtRest()) engine::Application::Quit();
    return;
  }
  if (!ReadyForNextStep()) return;
  if (m_GameOver) {
    std::string why;
    // Declining the offer comes first. The game-over flag stays set until GAME_RESTART arrives, so
    // this branch runs again and can reach the restart button on a later pass.
    if (!ButtonPresser::Press("UI_MORE_STAR_NO", why)) Confirm("UI_RESTART", RestartWithoutInterface);
    m_NextStepAt = engine::FrameTime::realtimeSinceStartup() + (m_Paced ? kPauseOnScreens : 0.0);
    return;
  }
  // A lost focus or a script's pause opens the pause panel over the board.
  if (IsPausePanelShown()) {
    std::string why;
    ButtonPresser::Press("UI_RESUME", why);
    m_NextStepAt = engine::FrameTime::realtimeSinceStartup() + (m_Paced ? kPauseOnScreens : 0.0);
    return;
  }
  if (!spawn->IsBoardAtRest()) return;
  if (m_TargetNotice) {
    Confirm("UI_NEW_TARGET_OK", ConfirmTargetWithoutInterface);
    // With no such button, no press can raise the event that clears the notice, so it is cleared
    // here; otherwise the player would confirm forever and never tap.
    if (!SceneHasButtonFor("UI_NEW_TARGET_OK")) m_TargetNotice = false;
    m_NextStepAt = engine::FrameTime::realtimeSinceStartup() + (m_Paced ? kPauseOnScreens : 0.0);
    return;
  }

  // Tiles are read without a null test, which relies on the rest check above having passed. The
  // member array keeps its storage between moves.
  const board::Board& board = Components::GameBoard;
  m_Numbers.resize(static_cast<std::size_t>(board.size));
  for (std::int32_t row = 0; row < board.size; ++row) {
    m_Numbers[static_cast<std::size_t>(row)].resize(static_cast<std::size_t>(board.size));
    for (std::int32_t col = 0; col < board.size; ++col)
      m_Numbers[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = board.tiles(row, col)->number;
  }
  std::int32_t row = 0;
  std::int32_t col = 0;
  if (!ChooseCell(m_Numbers, row, col)) return;
  std::string why;
  // A refused tap sets neither the flag nor a pause, so the next frame chooses and tries again.
  if (!BoardTap::TapCell(row, col, why)) return;
  m_TapSent = true;
  m_NextStepAt = engine::FrameTime::realtimeSinceStartup() + (m_Paced ? kPauseBetweenMoves : 0.0);
}

// Flood-fills each group once and keeps the largest. With rows {1, 2} and {1, 2} both groups have
// two tiles; the 1s are met first at row 0, column 0, and the 2s, not being larger, do not replace
// them. The grid must be square, and row and col stay untouched when the result is false.
bool AutoPlayer::ChooseCell(const std::vector<std::vector<std::int32_t>>& numbers, std::int32_t& row,
                            std::int32_t& col) {
  const auto n = static_cast<std::int32_t>(numbers.size());
  std::vector<bool> seen(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), false);
  std::vector<std::pair<std::int32_t, std::int32_t>> queue;
  queue.reserve(seen.size());
  const auto index = [n](std::int32_t r, std::int32_t c) { return static_cast<std::size_t>(r * n + c); };
  // Starting at 1 keeps a lone tile from ever winning.
  std::size_t best = 1;
  bool found = false;
  // Row by row from the bottom-left: the first cell met of a group is its lowest-row,
  // lowest-column one, and a later group must be strictly larger to win.
  for (std::int32_t r = 0; r < n; ++r) {
    for (std::int32_t c = 0; c < n; ++c) {
      if (seen[index(r, c)]) continue;
      const std::int32_t number = numbers[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      queue.clear();
      queue.emplace_back(r, c);
      seen[index(r, c)] = true;
      // The queue grows while it is read and ends up holding the whole group, so its size is the
      // group's size.
      for (std::size_t head = 0; head < queue.size(); ++head) {
        const auto [qr, qc] = queue[head];
        const std::pair<std::int32_t, std::int32_t> around[] = {{qr + 1, qc}, {qr - 1, qc}, {qr, qc + 1}, {qr, qc - 1}};
        for (const auto& [ar, ac] : around) {
          if (ar < 0 || ar >= n || ac < 0 || ac >= n || seen[index(ar, ac)]) continue;
          if (numbers[static_cast<std::size_t>(ar)][static_cast<std::size_t>(ac)] != number) continue;
          // Marked when queued, not when visited; otherwise a cell with two neighbours in the
          // group could be queued twice and inflate the count.
          seen[index(ar, ac)] = true;
          queue.emplace_back(ar, ac);
        }
      }
      if (queue.size() > best) {
        best = queue.size();
        row = r;
        col = c;
        found = true;
      }
    }
  }
  return found;
}

// Built by hand as one line of JSON; every value is a number, so nothing needs escaping. The best
// number and score are read from the live game data at the time of the call.
std::string AutoPlayer::ResultLine() const {
  return "{\"moves\":" + std::to_string(m_Moves) + ",\"games\":" + std::to_string(m_Games) +
         ",\"bestNumber\":" + std::to_string(Components::GameData.bestNumber) +
         ",\"frames\":" + std::to_string(m_Frames) + ",\"score\":" + std::to_string(Components::GameData.score) + "}";
}

}  // namespace app
