#include "gameplay/PlayController.h"

#include "board/Board.h"
#include "board/BoardData.h"
#include "board/Tile.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/SaturatingSum.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "framework/BoardTileSystem.h"
#include "framework/CameraHelper.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/IGameUI.h"
#include "framework/IPlayNotices.h"
#include "framework/MotionHelper.h"
#include "framework/Systems.h"
#include "gameplay/SkillController.h"
#include "gameplay/SpawnController.h"
#include "sound/SoundController.h"

namespace gameplay {
namespace {

using framework::Components;

framework::BoardTileSystem& Rules() { return framework::Systems::BoardTile(); }

// The shake of a lone tile: a small turn to each side and back, quick enough to be over
// before the player's next tap.
constexpr float kShakeDegrees = 7.0f;
constexpr float kShakeQuarterSeconds = 0.04f;

// The number of boundaries 1 .. n - 1 at or below the coordinate: a point on a line
// counts for the cell above (or to the right of) it, and points off the board for the
// nearest edge cell.
std::int32_t CellIndex(float point, float offset, float cell, std::int32_t n) {
  std::int32_t index = 0;
  for (std::int32_t k = 1; k < n; ++k)
    if (offset + cell * static_cast<float>(k) <= point) ++index;
  return index;
}

engine::Vector3 ScreenToWorld(const engine::Vector3& screen) {
  const engine::Camera* camera = framework::CameraHelper::MainCam();
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}

}  // namespace

void PlayController::LocateController() { framework::Controllers::Add<PlayController>(this); }

void PlayController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.PLAY_CLICK, [this](framework::EventParam) { OnPlayClick(); });
}

bool PlayController::IsActive() const { return gameObject()->activeSelf(); }

void PlayController::OnPlayClick() {
  const board::GameState state = Components::GameData.state;
  if (state != board::GameState::PLAY && state != board::GameState::BREAK_ONE) return;
  // A board that is still growing in has no neighbour links yet (after a restart from
  // the pause panel the state is already PLAY then): its taps are ignored.
  const SpawnController* spawn = framework::Controllers::Get<SpawnController>();
  if (spawn && spawn->IsBoardAppearing()) return;
  board::Board& board = Components::GameBoard;
  if (board.size < 1 || board.tiles.empty()) return;
  std::int32_t row = 0;
  std::int32_t col = 0;
  GetCell(board, GetClickPos(), row, col);
  std::int32_t pressRow = 0;
  std::int32_t pressCol = 0;
  GetCell(board, GetPressPos(), pressRow, pressCol);
  // A finger that rolled over a cell's edge while it tapped has touched two tiles: it
  // meant neither for sure, so neither moves.
  if (row != pressRow || col != pressCol) return;
  OnClickTile(board, row, col);
}

engine::Vector3 PlayController::GetClickPos() {
  const engine::Vector3 screen = engine::Input::touchCount() > 0 ? engine::Vector3(engine::Input::GetTouchPosition(0))
                                                                 : engine::Input::mousePosition();
  return ScreenToWorld(screen);
}

engine::Vector3 PlayController::GetPressPos() { return ScreenToWorld(engine::Vector3(engine::Input::pressPosition())); }

void PlayController::GetCell(const board::Board& board, const engine::Vector3& point, std::int32_t& row,
                             std::int32_t& col) {
  const std::int32_t n = board.size;
  if (n < 2) {
    row = 0;
    col = 0;
    return;
  }
  const board::PlayArea& area = board.playArea;
  row = CellIndex(point.y, area.offset.y, area.gridSize.y, n);
  col = CellIndex(point.x, area.offset.x, area.gridSize.x, n);
}

void PlayController::OnClickTile(board::Board& board, std::int32_t row, std::int32_t col) {
  StopShake();
  ResetLastMove();
  board::Tile* tile = board.tiles(row, col);
  if (!tile) return;
  if (Components::GameData.state == board::GameState::BREAK_ONE) {
    if (SkillController* skill = framework::Controllers::Get<SkillController>()) skill->OnPlayBreakOne(*tile);
    return;
  }
  if (Components::GameData.state != board::GameState::PLAY) return;
  const board::BoardData* boardData = framework::Controllers::Get<board::BoardData>();
  if (!boardData) return;

  Rules().ResetAllTileSortOrder(*boardData);
  tile->isMoveCheck = true;
  tile->renderer->SetSortingOrder(boardData->sortOrderTileTop);
  tile->textMeshRender->SetSortingOrder(boardData->sortOrderTileTextTop);
  m_CountMove = 1;
  m_SameTiles.push_back(tile);
  while (m_SameTilesHead < m_SameTiles.size()) {
    board::Tile& center = *m_SameTiles[m_SameTilesHead++];
    AddIfSameNumber(center, center.tileNorth);
    AddIfSameNumber(center, center.tileSouth);
    AddIfSameNumber(center, center.tileEast);
    AddIfSameNumber(center, center.tileWest);
  }
  m_CountMoveEnd = 1;
  sound::SoundController* sound = framework::Controllers::Get<sound::SoundController>();
  if (m_CountMove < 2) {
    // Nothing slides over the tile: it goes back among the others, star marker shown.
    tile->renderer->SetSortingOrder(boardData->sortOrderTile);
    tile->textMeshRender->SetSortingOrder(boardData->sortOrderTileText);
    ShakeTile(*tile);
    if (sound) sound->PlayWrongMerge();
    if (auto* notices = framework::Controllers::Get<framework::IPlayNotices>()) notices->OnLoneTile(tile->number);
    return;
  }

  if (sound) sound->PlayMerge();
  framework::Systems::Record().Add(board::RecordAction::Tap(row, col));
  Rules().SaveToUndo();
  Components::GameData.state = board::GameState::MOVE_DOWN;
  m_TileEnd = tile;
  const std::int32_t newNumber = framework::BoardTileSystem::MergedNumber(tile->number);
  const std::int32_t oldMax = board.maxNumber;
  const std::int32_t minNumber = Rules().GetMinNumber();
  const std::int32_t group = m_CountMove;
  AddScore(group * tile->number);
  const bool isNewMax = newNumber > oldMax;
  if (isNewMax) RemoveTilesByNumber(minNumber);
  // The vanishing tiles count as moving ones.
  if (auto* notices = framework::Controllers::Get<framework::IPlayNotices>())
    notices->OnMerge(group, newNumber, m_CountMove > group ? minNumber : 0);
  Rules().RemoveAllMoveTileFill(tile, isNewMax, minNumber);
  MoveSameTiles(*tile);
}

void PlayController::ResetLastMove() {
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    board::Tile* tile = Components::MapTile.Get(id);
    tile->isMove = false;
    tile->isMoveCheck = false;
    tile->tileMoveBefore = nullptr;
  }
  m_SameTiles.clear();
  m_SameTilesHead = 0;
  m_CountMove = 0;
  m_CountMoveEnd = 0;
}

void PlayController::AddIfSameNumber(board::Tile& center, board::Tile* tile) {
  if (!tile) return;
  if (!tile->isMoveCheck && tile->number == center.number) {
    m_SameTiles.push_back(tile);
    tile->isMove = true;
    tile->tileMoveBefore = &center;
    ++m_CountMove;
  }
  tile->isMoveCheck = true;
}

void PlayController::AddScore(std::int32_t score) {
  board::Game& game = Components::GameData;
  game.score = engine::SaturatingSum(game.score, score);
  if (game.bestScore < game.score) {
    game.bestScore = game.score;
    if (framework::IGameUI* ui = framework::Controllers::Get<framework::IGameUI>()) ui->UpdateBestScore();
  }
}

void PlayController::RemoveTilesByNumber(std::int32_t number) {
  const board::BoardData* boardData = framework::Controllers::Get<board::BoardData>();
  std::int32_t count = 0;
  engine::Tween sequence = engine::Tween::Sequence();
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    board::Tile* tile = Components::MapTile.Get(id);
    if (!Vanishes(*tile, number)) continue;
    ++count;
    const float seconds = framework::MotionHelper::Seconds(boardData->timeMergeTile);
    sequence.Join(engine::Tween::Scale(tile->transform, engine::Vector3::Zero(), seconds));
    if (!framework::MotionHelper::IsReduced()) sequence.Join(engine::Tween::RotateBy(tile->transform, 360.0f, seconds));
  }
  if (count == 0) {
    sequence.Kill();
    return;
  }
  m_CountMove += count;
  sequence.OnComplete([this, number, count] {
    m_VanishTween = {};
    for (const std::int32_t id : Components::MapTile.GetListObjID()) {
      board::Tile* tile = Components::MapTile.Get(id);
      if (Vanishes(*tile, number)) Rules().RemoveTile(*tile);
    }
    m_CountMoveEnd += count;
    CheckMoveEnd();
  });
  m_VanishTween = sequence;
  sequence.Play();
}

void PlayController::MoveSameTiles(board::Tile& end) {
  // The members are gathered first: at a low frame rate a slide may finish in its first
  // step, and the last to finish completes the merge (and changes the store) while the
  // others are being started.
  m_SameTiles.clear();
  m_SameTilesHead = 0;
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    board::Tile* tile = Components::MapTile.Get(id);
    if (tile->isMove) m_SameTiles.push_back(tile);
  }
  for (board::Tile* tile : m_SameTiles) StartRoutine(IEMoveSameTile(tile, &end));
}

engine::Routine PlayController::IEMoveSameTile(board::Tile* begin, board::Tile* end) {
  const float speed = GetDistMove(*begin, *end) /
                      framework::MotionHelper::Seconds(framework::Controllers::Get<board::BoardData>()->timeMergeTile);
  engine::Transform& transform = *begin->transform;
  const engine::Vector3 target = GetGridPos(*end);
  const board::Tile* waypoint = begin->tileMoveBefore;
  while (transform.position() != target) {
    engine::Vector3 wp = GetGridPos(*waypoint);
    float d = engine::Vector3::Distance(transform.position(), wp);
    float step = speed * engine::FrameTime::deltaTime();
    if (step <= d) {
      transform.SetPosition(engine::Vector3::MoveTowards(transform.position(), wp, step));
      co_await engine::NextFrame{};
      continue;
    }
    // The step passes the waypoint: the rest of it carries on along the path, so the
    // speed stays the same round the bends.
    bool arrived = false;
    while (true) {
      if (waypoint == end) {
        transform.SetPosition(target);
        arrived = true;
        break;
      }
      waypoint = waypoint->tileMoveBefore;
      step -= d;
      transform.SetPosition(wp);
      const engine::Vector3 next = GetGridPos(*waypoint);
      d = engine::Vector3::Distance(wp, next);
      wp = next;
      if (step <= d) {
        transform.SetPosition(engine::Vector3::MoveTowards(transform.position(), wp, step));
        break;
      }
    }
    if (arrived) break;
    co_await engine::NextFrame{};
  }
  FinishOne();
}

float PlayController::GetDistMove(const board::Tile& begin, const board::Tile& end) {
  // Along the cells the slide passes, not the tiles' current places: the members start
  // one after the other, and a member ahead on the path may already have moved.
  float distance = 0.0f;
  engine::Vector3 from = begin.transform->position();
  for (const board::Tile* tile = &begin; tile != &end && tile->tileMoveBefore; tile = tile->tileMoveBefore) {
    const engine::Vector3 to = GetGridPos(*tile->tileMoveBefore);
    distance += engine::Vector3::Distance(from, to);
    from = to;
  }
  return distance;
}

engine::Vector3 PlayController::GetGridPos(const board::Tile& tile) {
  return Components::GameBoard.gridPos(tile.row, tile.col);
}

void PlayController::CheckMoveEnd() {
  if (m_CountMove == m_CountMoveEnd) OnAllTileMoveEnd(*m_TileEnd);
}

void PlayController::FinishOne() {
  ++m_CountMoveEnd;
  CheckMoveEnd();
}

bool PlayController::Vanishes(const board::Tile& tile, std::int32_t number) const {
  // On a board of one number the group is the whole board: its tiles slide into the
  // tapped one rather than vanish with the smallest number.
  return tile.number == number && !tile.isMove && &tile != m_TileEnd;
}

void PlayController::OnAllTileMoveEnd(board::Tile& end) {
  const board::BoardData* boardData = framework::Controllers::Get<board::BoardData>();
  end.renderer->SetSortingOrder(boardData->sortOrderTile);
  end.textMeshRender->SetSortingOrder(boardData->sortOrderTileText);
  Rules().SetTileNumber(end, framework::BoardTileSystem::MergedNumber(end.number));
  Rules().RemoveMergeTiles();
  Rules().UpdateMaxNumber();
  Rules().UpdateBestNumber();
  Rules().UpdateAllColorNumber();
  if (SpawnController* spawn = framework::Controllers::Get<SpawnController>()) spawn->SpawnTileAtEmptyGrids();
}

void PlayController::ShakeTile(board::Tile& tile) {
  StopShake();
  // The buzz alone answers the tap then.
  if (framework::MotionHelper::IsReduced()) return;
  engine::Transform* transform = tile.transform;
  m_ShakeTransform = transform;
  m_ShakeTween =
      engine::Tween::Sequence()
          .Append(engine::Tween::RotateTo(transform, {0.0f, 0.0f, kShakeDegrees}, kShakeQuarterSeconds))
          .Append(engine::Tween::RotateTo(transform, {0.0f, 0.0f, -kShakeDegrees}, kShakeQuarterSeconds * 2.0f))
          .Append(engine::Tween::RotateTo(transform, {0.0f, 0.0f, 0.0f}, kShakeQuarterSeconds))
          .OnComplete([this] {
            m_ShakeTween = {};
            m_ShakeTransform = nullptr;
          });
  m_ShakeTween.Play();
}

void PlayController::StopShake() {
  m_ShakeTween.Kill();
  m_ShakeTween = {};
  if (m_ShakeTransform) m_ShakeTransform->SetRotation(engine::Quaternion::Identity());
  m_ShakeTransform = nullptr;
}

void PlayController::StopMove() {
  StopShake();
  StopAllRoutines();
  m_VanishTween.Kill();
  m_VanishTween = {};
  m_SameTiles.clear();
  m_SameTilesHead = 0;
  m_CountMove = 0;
  m_CountMoveEnd = 0;
  m_TileEnd = nullptr;
}

}  // namespace gameplay
