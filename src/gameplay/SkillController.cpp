#include "gameplay/SkillController.h"

#include <algorithm>
#include <cstdint>

#include "board/Board.h"
#include "board/BoardData.h"
#include "board/Tile.h"
#include "engine/ads/AdMediation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/IGameUI.h"
#include "framework/MotionHelper.h"
#include "framework/Systems.h"
#include "gameplay/SpawnController.h"
#include "persistence/DataController.h"
#include "sound/SoundController.h"

namespace gameplay {
namespace {

using framework::Components;

framework::BoardTileSystem& Rules() { return framework::Systems::BoardTile(); }
SpawnController* Spawn() { return framework::Controllers::Get<SpawnController>(); }
sound::SoundController* Sound() { return framework::Controllers::Get<sound::SoundController>(); }

void ShowTileFill() {
  if (SpawnController* spawn = Spawn()) spawn->ShowTileFill();
}

// Break-one mode is left without a break: the connectors come back, and a board armed
// while it grew in may turn out to hold no move, which ends the game now.
void LeaveBreakMode() {
  Components::GameData.state = board::GameState::PLAY;
  SpawnController* spawn = Spawn();
  // A board still growing in draws its connectors and makes its move test when it stands.
  if (!spawn || spawn->IsBoardAppearing()) return;
  if (spawn->ShowTileFill() == 0) spawn->GameOver();
}

// Faces, labels, star markers and the best number after the board's numbers changed.
void RefreshNumbers() {
  Rules().UpdateMaxNumber();
  Rules().UpdateBestNumber();
  Rules().UpdateAllColorNumber();
}

}  // namespace

void SkillController::LocateController() { framework::Controllers::Add<SkillController>(this); }

void SkillController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.PLAY_UNDO, [this](framework::EventParam) { OnPlayUndoRequest(); });
  controller.ListenEvent(events.PLAY_BREAK_ONE, [this](framework::EventParam) { OnPlayBreakOne(); });
}

bool SkillController::IsActive() const { return gameObject()->activeSelf(); }

void SkillController::OnPlayUndoRequest() {
  if (engine::Application::isEditor()) {
    OnPlayUndo();
    return;
  }
  if (!engine::AdMediation::IsRewardedVideoAvailable()) return;
  // The video's callback comes frames later: a scene load in between may have taken
  // this controller away, and then the reward has no board to go to.
  const std::int32_t identity = GetInstanceID();
  engine::AdMediation::ShowRewardedVideo([this, identity](bool completed) {
    if (engine::Object::IsAlive(identity)) CallbackVideo(completed);
  });
}

void SkillController::CallbackVideo(bool complete) {
  if (complete) OnPlayUndo();
}

void SkillController::OnPlayUndo() {
  if (Components::GameData.state != board::GameState::PLAY || !Rules().IsHaveSavedUndo()) return;
  framework::Systems::Record().Add(board::RecordAction::Undo());
  board::Board& board = Components::GameBoard;
  const board::Grid<std::int32_t>& numbers = Rules().LoadFromUndo();
  Rules().RemoveAllTileFill();
  const std::int32_t rows = std::min(board.tiles.rows(), numbers.rows());
  const std::int32_t cols = std::min(board.tiles.cols(), numbers.cols());
  for (std::int32_t row = 0; row < rows; ++row)
    for (std::int32_t col = 0; col < cols; ++col)
      if (board::Tile* tile = board.tiles(row, col)) Rules().SetTileNumber(*tile, numbers(row, col));
  // The merge's points and any record it set go back with its board; the refresh below
  // saves the progress as it stood before the merge.
  board::Game& game = Components::GameData;
  const board::Undo& step = board.tempUndo;
  const bool bestScoreChanged = game.bestScore != step.bestScore;
  game.score = step.score;
  game.bestScore = step.bestScore;
  game.bestNumber = step.bestNumber;
  game.isNewBest = step.isNewBest;
  if (framework::IGameUI* ui = framework::Controllers::Get<framework::IGameUI>(); ui && bestScoreChanged)
    ui->UpdateBestScore();
  RefreshNumbers();
  // The restored board may hold no move: it still waits for a tap, and only the next
  // refill's move test can end the game.
  ShowTileFill();
  if (sound::SoundController* sound = Sound()) sound->PlaySkillUndo();
  // The board given back stands at once: it is written as a settled move's is.
  if (auto* data = framework::Controllers::Get<persistence::DataController>()) data->SaveGame();
}

void SkillController::OnPlayBreakOne() {
  if (IsBreaking()) return;
  board::Game& game = Components::GameData;
  const board::BoardData* boardData = framework::Controllers::Get<board::BoardData>();
  if (game.state == board::GameState::BREAK_ONE) {
    LeaveBreakMode();
    return;
  }
  // A new game growing in takes the hammer as a board in play does, also when it follows
  // a game over (its state is NONE until it stands).
  const SpawnController* spawn = Spawn();
  const bool growingIn = game.state == board::GameState::NONE && spawn && spawn->IsBoardAppearing();
  if ((game.state == board::GameState::PLAY || growingIn) && boardData &&
      game.star >= boardData->starSkillBreakRequire) {
    game.state = board::GameState::BREAK_ONE;
    Rules().RemoveAllTileFill();
  }
}

void SkillController::OnPlayBreakOne(board::Tile& t) {
  if (IsBreaking()) return;
  board::Game& game = Components::GameData;
  const board::BoardData* boardData = framework::Controllers::Get<board::BoardData>();
  if (!boardData || game.star < boardData->starSkillBreakRequire) {
    LeaveBreakMode();
    return;
  }
  const float duration = framework::MotionHelper::Seconds(boardData->timeMergeTile);
  board::Tile* tile = &t;
  m_BreakTween =
      engine::Tween::Sequence().Append(engine::Tween::Scale(t.transform, engine::Vector3{0.0f, 0.0f, 0.0f}, duration));
  if (!framework::MotionHelper::IsReduced()) m_BreakTween.Join(engine::Tween::RotateBy(t.transform, 360.0f, duration));
  m_BreakTween.OnComplete([this, tile, cost = boardData->starSkillBreakRequire] { OnBreakTweenComplete(*tile, cost); });
  m_BreakTween.Play();
  if (sound::SoundController* sound = Sound()) sound->PlaySkillBreak();
}

void SkillController::OnBreakTweenComplete(board::Tile& t, std::int32_t cost) {
  m_BreakTween = {};
  board::Game& game = Components::GameData;
  game.star = std::max(0, game.star - cost);
  framework::Systems::Record().Add(board::RecordAction::Break(t.row, t.col));
  Rules().RemoveTile(t);
  RefreshNumbers();
  if (SpawnController* spawn = Spawn()) spawn->SpawnTileAtEmptyGrids();
  if (framework::IGameUI* ui = framework::Controllers::Get<framework::IGameUI>()) ui->UpdateStar();
}

bool SkillController::IsBreaking() const {
  if (m_BreakTween.IsPlaying()) return true;
  // A merge's refill runs in MOVE_DOWN; one in break-one mode is the refill of a break.
  const SpawnController* spawn = Spawn();
  return Components::GameData.state == board::GameState::BREAK_ONE && spawn && spawn->IsRefillFalling();
}

void SkillController::StopBreak() {
  m_BreakTween.Kill();
  m_BreakTween = {};
}

}  // namespace gameplay
