#include "gameplay/SpawnController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/BoardData.h"
#include "board/RulesGame.h"
#include "board/Tile.h"
#include "board/TileFill.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/SaturatingSum.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/TextLabel.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/IGameUI.h"
#include "framework/MotionHelper.h"
#include "framework/StringHelper.h"
#include "framework/Systems.h"
#include "framework/TemplateHelper.h"
#include "framework/TransformHelper.h"
#include "gameplay/PlayController.h"
#include "gameplay/SkillController.h"
#include "persistence/DataController.h"

namespace gameplay {
namespace {

using framework::Components;

framework::BoardTileSystem& Rules() { return framework::Systems::BoardTile(); }

// The grid of a region: its lower-left corner (the transform's position, so a collider
// offset shifts the grid), one cell, half a cell and the size a tile face is fitted to.
board::PlayArea MeasureArea(const engine::BoxCollider2D& box, std::int32_t size, float tileGridRatio) {
  board::PlayArea area;
  const engine::Vector3 boundsSize = box.bounds().size;
  area.transform = box.transform();
  area.box = const_cast<engine::BoxCollider2D*>(&box);
  area.offset = box.transform()->position() - boundsSize * 0.5f;
  area.offset.z = 0.0f;
  const float cells = static_cast<float>(size);
  area.gridSize = {boundsSize.x / cells, boundsSize.y / cells, boundsSize.z / cells};
  area.halfGridSize = area.gridSize * 0.5f;
  area.tileSize = area.gridSize * tileGridRatio;
  return area;
}

engine::Vector3 At(const engine::Vector2& position) { return {position.x, position.y, 0.0f}; }

void Raise(const framework::EventObject* gameEvent, framework::EventParam param) {
  if (framework::EventController* hub = framework::Controllers::Get<framework::EventController>())
    hub->RaiseEvent(gameEvent, param);
}

const framework::EventsList* Events() { return framework::Controllers::Get<framework::EventsList>(); }

}  // namespace

SpawnController::SpawnController(const SceneRefs& refs)
    : m_PlayArea(refs.playArea),
      m_ViewAreaGameOver(refs.viewAreaGameOver),
      m_TilesRoot(refs.tilesRoot),
      m_TilesGameOverRoot(refs.tilesGameOverRoot) {}

void SpawnController::LocateController() { framework::Controllers::Add<SpawnController>(this); }

void SpawnController::SetListenEvents(framework::EventController& controller, const framework::EventsList& events) {
  controller.ListenEvent(events.GAME_INIT, [this](framework::EventParam) { InitNewGame(); });
  controller.ListenEvent(events.GAME_RESTART, [this](framework::EventParam) {
    ClearLastGame();
    InitNewGame();
  });
}

bool SpawnController::IsActive() const { return gameObject()->activeSelf(); }

void SpawnController::BehaviourStart() {
  Components::GameData.state = board::GameState::NONE;
  m_BoardData = framework::Controllers::Get<board::BoardData>();
  if (!m_BoardData) {
    engine::Debug::LogError("SpawnController: no board configuration is registered; no board is laid out");
    return;
  }
  Rules().SetBoardData(*m_BoardData);
  if (const framework::EventsList* events = Events()) Raise(events->GAME_INIT, framework::EventParam(gameObject()));
  // The first board's tiles are cloned above, before their template has a pool: the
  // pool serves a template without one by making a fresh copy. The pools are filled
  // ahead with what one board can show at once, so play takes copies rather than
  // making them.
  const std::int32_t n = m_BoardData->size;
  framework::TemplateHelper::SetUpTemplate(m_BoardData->templateTile, n * n);
  framework::TemplateHelper::SetUpTemplate(m_BoardData->templateTileFill, MaxTileFills(n));
  framework::TemplateHelper::SetUpTemplate(m_BoardData->templateTileGameOver, n * n);
}

void SpawnController::OnDestroy() {
  m_GameOverTween.Kill();
  m_AppearTween.Kill();
}

void SpawnController::InitNewGame() {
  if (!m_BoardData) return;
  if (framework::IGameUI* ui = framework::Controllers::Get<framework::IGameUI>()) ui->ShowInGame();
  Components::GameBoard.playArea.transform = m_PlayArea->transform();
  Components::GameBoard.playArea.box = m_PlayArea;
  SpawnBoardTiles(m_BoardData->size, m_TilesRoot, m_BoardData->templateTile);
}

void SpawnController::ClearLastGame() {
  if (m_GameOverTween.IsPlaying()) m_GameOverTween.Kill();
  m_GameOverTween = {};
  // A restart may come while a board grows in or a move runs (from the pause panel):
  // nothing of it may go on driving tiles that are about to go back to the pool.
  m_AppearTween.Kill();
  m_AppearTween = {};
  StopAllRoutines();
  m_CountMove = 0;
  m_CountMoveEnd = 0;
  if (PlayController* play = framework::Controllers::Get<PlayController>()) play->StopMove();
  if (SkillController* skill = framework::Controllers::Get<SkillController>()) skill->StopBreak();
  // A hammer armed for the old board is put down with it; armed again while the new
  // board grows in, it stays armed.
  if (Components::GameData.state == board::GameState::BREAK_ONE) Components::GameData.state = board::GameState::PLAY;
  Rules().RemoveAllTileFill();
  Rules().RemoveAllTile();
}

void SpawnController::SpawnBoardTiles(std::int32_t size, engine::Transform* tilesRoot,
                                      const engine::GameObject* templateTile) {
  board::Board& board = Components::GameBoard;
  const persistence::DataController* data = framework::Controllers::Get<persistence::DataController>();
  const board::Grid<std::int32_t>* saved = data ? data->LastSaveGame() : nullptr;
  if (saved && (saved->rows() != size || saved->cols() != size)) {
    engine::Debug::LogError("SpawnController: the saved board is " + std::to_string(saved->rows()) + " x " +
                            std::to_string(saved->cols()) + ", not " + std::to_string(size) + " x " +
                            std::to_string(size) + "; a new board is laid out instead");
    saved = nullptr;
  }
  // The record starts with the deal; a restored board goes on with its saved record.
  const framework::RecordSystem& record = framework::Systems::Record();
  if (saved)
    record.ResumeGame(data->LastSaveRecord(), *saved, Components::GameData.score, Components::GameData.star);
  else
    record.BeginGame(*m_BoardData, Components::GameData.star);
  const board::Grid<std::int32_t> numbers = saved ? *saved : Rules().GetStartNumbers(size);

  board.size = size;
  board.maxNumber = Rules().GetMaxNumber(numbers);
  board.tiles.Resize(size, size);
  board.gridPos.Resize(size, size);
  board.InitUndo(m_BoardData->undoMax, size);
  Rules().UpdateBestNumber();
  const board::PlayArea area = MeasureArea(*m_PlayArea, size, m_BoardData->tileGridRatio);
  board.playArea.offset = area.offset;
  board.playArea.gridSize = area.gridSize;
  board.playArea.halfGridSize = area.halfGridSize;
  board.playArea.tileSize = area.tileSize;

  engine::Tween sequence = engine::Tween::Sequence();
  const float time = framework::MotionHelper::Seconds(m_BoardData->timeMergeTile);
  const bool spin = !framework::MotionHelper::IsReduced();
  for (std::int32_t row = 0; row < size; ++row) {
    for (std::int32_t col = 0; col < size; ++col) {
      board::Tile* tile = SpawnNewTile(numbers(row, col), row, col, area.tileSize, tilesRoot, templateTile);
      board.tiles(row, col) = tile;
      engine::Transform& transform = *tile->transform;
      transform.SetPosition(At(GetPosition(row, col, area.offset, area.gridSize, area.halfGridSize)));
      board.gridPos(row, col) = transform.position();
      const engine::Vector3 scale = transform.localScale();
      transform.SetLocalScale(engine::Vector3::Zero());
      sequence.Join(engine::Tween::Scale(&transform, scale, time));
      if (spin) sequence.Join(engine::Tween::RotateBy(&transform, 360.0f, time));
    }
  }
  sequence.OnComplete([this] {
    m_AppearTween = {};
    for (const std::int32_t id : Components::MapTile.GetListObjID())
      Components::MapTile.Get(id)->transform->SetRotation(engine::Quaternion::Identity());
    Rules().SetNeighbourTile(Components::GameBoard);
    // The hammer armed while the board grew in (a restart from the pause panel keeps
    // the game in play) stays armed: its board shows no connectors, and the move test
    // waits until the mode is left.
    if (Components::GameData.state == board::GameState::BREAK_ONE) return;
    Components::GameData.state = board::GameState::PLAY;
    // A dealt or restored board may hold no move at all: it ends at once rather than
    // wait for a tap that can never merge.
    if (ShowTileFill() == 0) GameOver();
  });
  m_AppearTween = sequence;
  sequence.Play();
}

board::Tile* SpawnController::SpawnNewTile(std::int32_t number, std::int32_t row, std::int32_t col,
                                           const engine::Vector3& tileSize, engine::Transform* tilesRoot,
                                           const engine::GameObject* templateTile) {
  engine::GameObject* copy = framework::TemplateHelper::CloneTransform(templateTile);
  board::Tile* tile = Components::MapTile.AddNew(copy->GetInstanceID());
  copy->transform()->SetParent(tilesRoot, true);

  const board::Board& board = Components::GameBoard;
  // The tile template's parts, by the names the game scene gives them.
  engine::GameObject* textObject = copy->FindChild("Number");
  tile->number = number;
  tile->transform = copy->transform();
  tile->renderer = copy->GetComponent<engine::SpriteRenderer>();
  tile->star = copy->FindChild("Star");
  tile->textMesh = textObject->GetComponent<engine::TextLabel>();
  tile->textMeshRender = tile->textMesh;
  tile->row = row;
  tile->col = col;

  const engine::Sprite* face = Rules().GetColorNumber(number, board);
  tile->renderer->SetSprite(face);
  Rules().ShowIsMaxNumber(*tile, board);
  tile->textMesh->SetText(framework::StringHelper::GetNumber(number));
  tile->textMesh->SetColor(Rules().GetColorTextNumber(number, board));
  if (face) tile->transform->SetLocalScale(GetScaleSpriteFit(*face, {tileSize.x, tileSize.y}, 1, 1, 0.0f));

  tile->fillNorth = nullptr;
  tile->fillSouth = nullptr;
  tile->fillEast = nullptr;
  tile->fillWest = nullptr;
  tile->fillNorthEast = nullptr;
  tile->fillSouthWest = nullptr;
  return tile;
}

engine::Vector2 SpawnController::GetPosition(std::int32_t row, std::int32_t col, const engine::Vector3& offset,
                                             const engine::Vector3& gridSize, const engine::Vector3& halfGridSize) {
  return {offset.x + gridSize.x * static_cast<float>(col) + halfGridSize.x,
          offset.y + gridSize.y * static_cast<float>(row) + halfGridSize.y};
}

engine::Vector3 SpawnController::GetScaleSpriteFit(const engine::Sprite& sprite, const engine::Vector2& gridSize,
                                                   std::int32_t width, std::int32_t height, float space) {
  return framework::TransformHelper::GetScaleSpriteFit(sprite, gridSize, width, height, space, 0.0f);
}

std::int32_t SpawnController::ShowTileFill() {
  board::Board& board = Components::GameBoard;
  const std::int32_t n = board.size;
  const bool showBlocks = m_BoardData && m_BoardData->isShowTileFillNorthEast;
  std::int32_t count = 0;
  // One matching pair: the fill that joins it already takes its colour again, or a new
  // one is laid between from and to and kept by the tiles on both ends.
  const auto join = [&](board::TileFill*& first, board::TileFill*& second, board::Tile& from, board::Tile& to,
                        bool isLeftRight) {
    ++count;
    if (first) {
      first->renderer->SetSprite(Rules().GetColorFillNumber(from.number, board, isLeftRight));
      return;
    }
    board::TileFill* fill = ShowTileFill(from, to, isLeftRight);
    first = fill;
    second = fill;
  };
  for (std::int32_t i = 0; i < n; ++i) {
    for (std::int32_t j = 0; j < n; ++j) {
      board::Tile& origin = *board.tiles(i, j);
      if (i < n - 1) {
        board::Tile& up = *board.tiles(i + 1, j);
        if (up.number == origin.number) join(origin.fillNorth, up.fillSouth, origin, up, false);
      }
      if (j < n - 1) {
        board::Tile& right = *board.tiles(i, j + 1);
        if (right.number == origin.number) join(origin.fillEast, right.fillWest, origin, right, true);
      }
      if (showBlocks && i < n - 1 && j < n - 1) {
        board::Tile& up = *board.tiles(i + 1, j);
        board::Tile& right = *board.tiles(i, j + 1);
        board::Tile& upRight = *board.tiles(i + 1, j + 1);
        // The block's fill sits between the tiles above and to the right, in the middle of the four.
        if (up.number == origin.number && right.number == origin.number && upRight.number == origin.number)
          join(origin.fillNorthEast, upRight.fillSouthWest, up, right, true);
      }
    }
  }
  return count;
}

board::TileFill* SpawnController::ShowTileFill(board::Tile& tileOrigin, board::Tile& tileConnect, bool isLeftRight) {
  const board::Board& board = Components::GameBoard;
  engine::GameObject* copy = framework::TemplateHelper::CloneTransform(m_BoardData->templateTileFill);
  board::TileFill* fill = Components::MapTileFill.AddNew(copy->GetInstanceID());
  fill->transform = copy->transform();
  fill->renderer = copy->GetComponent<engine::SpriteRenderer>();
  fill->transform->SetLocalScale(tileOrigin.transform->localScale());
  const engine::Vector3 from = board.gridPos(tileOrigin.row, tileOrigin.col);
  const engine::Vector3 to = board.gridPos(tileConnect.row, tileConnect.col);
  fill->transform->SetPosition((from + to) * 0.5f);
  fill->transform->SetParent(m_TilesRoot, true);
  fill->renderer->SetSprite(Rules().GetColorFillNumber(tileOrigin.number, board, isLeftRight));
  fill->renderer->SetSortingOrder(isLeftRight ? m_BoardData->sortOrderFillLeftRight : m_BoardData->sortOrderFillUpDown);
  return fill;
}

void SpawnController::SpawnTileAtEmptyGrids() {
  board::Board& board = Components::GameBoard;
  const std::int32_t size = board.size;
  m_CountMoveEnd = 0;
  std::int32_t n = 0;
  for (std::int32_t r = 0; r < size; ++r) {
    for (std::int32_t c = 0; c < size; ++c) {
      if (board.tiles(r, c)) continue;
      for (std::int32_t above = r + 1; above < size; ++above) {
        board::Tile* tile = board.tiles(above, c);
        if (!tile) continue;
        MoveTileDown(*tile, above, r, c);
        tile->row = r;
        tile->col = c;
        board.tiles(r, c) = tile;
        board.tiles(above, c) = nullptr;
        ++n;
        break;
      }
    }
  }
  for (std::int32_t r = 0; r < size; ++r) {
    for (std::int32_t c = 0; c < size; ++c) {
      if (board.tiles(r, c)) continue;
      board.tiles(r, c) = NewTileDownTo(r, c);
      ++n;
    }
  }
  m_CountMove = n;
}

void SpawnController::MoveTileDown(board::Tile& tile, std::int32_t rowFrom, std::int32_t rowTo, std::int32_t col) {
  const board::PlayArea& area = Components::GameBoard.playArea;
  const engine::Vector3 posFrom = At(GetPosition(rowFrom, col, area.offset, area.gridSize, area.halfGridSize));
  const engine::Vector3 posTo = Components::GameBoard.gridPos(rowTo, col);
  StartRoutine(IEMoveTileDown(&tile, posFrom, posTo));
}

board::Tile* SpawnController::NewTileDownTo(std::int32_t row, std::int32_t col) {
  const board::PlayArea& area = Components::GameBoard.playArea;
  board::Tile* tile = SpawnNewTile(NewTileNumber(), row, col, area.tileSize, m_TilesRoot, m_BoardData->templateTile);
  MoveTileDown(*tile, row + Components::GameBoard.size, row, col);
  return tile;
}

engine::Routine SpawnController::IEMoveTileDown(board::Tile* tile, engine::Vector3 posFrom, engine::Vector3 posTo) {
  const float speed =
      engine::Vector3::Distance(posFrom, posTo) / framework::MotionHelper::Seconds(m_BoardData->timeSpawnTile);
  engine::Transform& transform = *tile->transform;
  transform.SetPosition(posFrom);
  co_await engine::NextFrame{};
  while (true) {
    const engine::Vector3 position =
        engine::Vector3::MoveTowards(transform.position(), posTo, speed * engine::FrameTime::deltaTime());
    transform.SetPosition(position);
    if (position == posTo) break;
    co_await engine::NextFrame{};
  }
  ++m_CountMoveEnd;
  CheckMoveDownEnd();
}

void SpawnController::CheckMoveDownEnd() {
  if (m_CountMove != m_CountMoveEnd) return;
  board::Board& board = Components::GameBoard;
  board::Game& game = Components::GameData;
  game.state = board::GameState::PLAY;
  Rules().SetNeighbourTile(board);
  // The lines are built only when they are written: a device build keeps the log off.
  if (engine::Debug::IsEnabled()) {
    engine::Debug::Log("maxNumber: " + std::to_string(board.maxNumber));
    engine::Debug::Log("targetNumber: " + std::to_string(game.targetNumber));
  }
  // The move has settled: the board is written now, once, with the progress it earned
  // (the new goal's save and the game over's do it on their roads).
  if (framework::BoardTileSystem::ReachesTarget(board.maxNumber, game.targetNumber)) {
    ++game.targetNumber;
    GetTargetNumber();
    return;
  }
  if (ShowTileFill() == 0) {
    GameOver();
    return;
  }
  if (auto* data = framework::Controllers::Get<persistence::DataController>()) data->SaveGame();
}

void SpawnController::GetTargetNumber() {
  if (const framework::EventsList* events = Events())
    Raise(events->GAME_GET_TARGET, framework::EventParam(gameObject(), Components::GameBoard.maxNumber));
}

void SpawnController::CheckGameOverAfterShowGetTarget() {
  if (ShowTileFill() == 0) GameOver();
}

void SpawnController::GameOver() {
  Rules().RemoveAllTileFill();
  Components::GameData.state = board::GameState::NONE;
  Components::Temp.starAdd = Rules().GetStarGameOver();
  Components::GameData.star = engine::SaturatingSum(Components::GameData.star, Components::Temp.starAdd);
  ShowTweenGameOver();
  if (const framework::EventsList* events = Events()) Raise(events->GAME_OVER, framework::EventParam(gameObject()));
}

std::int32_t SpawnController::GameOverSwings(float time) {
  if (time <= 0.0f) return 0;
  // The tilt and the settle take half a swing each: together they are one more swing.
  const auto whole = static_cast<std::int32_t>(std::floor(kMaxGameOverWobbleSeconds / time + 1e-4f));
  return std::max(whole - 1, 0);
}

void SpawnController::ShowTweenGameOver() {
  // Without motion the board simply stands still under the end screen.
  if (framework::MotionHelper::IsReduced()) return;
  const float angle = m_BoardData->angleGameOverTween;
  // A wobble longer than the whole budget (a designer's slow swing) is sped up to fit.
  const float time = std::min(m_BoardData->timeGameOverTween, kMaxGameOverWobbleSeconds);
  // The swing moves the same tiles as the tilt: a game-over view laid out meanwhile
  // stays still.
  m_WobbleTiles.clear();
  engine::Tween tilt = engine::Tween::Sequence();
  for (const std::int32_t id : Components::MapTile.GetListObjID()) {
    engine::Transform* transform = Components::MapTile.Get(id)->transform;
    m_WobbleTiles.push_back(transform);
    transform->SetRotation(engine::Quaternion::Identity());
    tilt.Join(engine::Tween::RotateTo(transform, {0.0f, 0.0f, angle}, time * 0.5f));
  }
  // The swing stops after a few seconds and the tiles settle upright: the end screen
  // then stands still, and the window can sleep under it.
  tilt.OnComplete([this, angle, time] {
    const std::int32_t swings = GameOverSwings(time);
    engine::Tween swing = engine::Tween::Sequence();
    if (swings > 0) {
      for (engine::Transform* transform : m_WobbleTiles) {
        swing.Join(engine::Tween::RotateTo(transform, {0.0f, 0.0f, -angle}, time)
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(swings, engine::LoopType::Yoyo));
      }
    }
    // The settle follows the last swing, for all tiles together.
    bool first = true;
    for (engine::Transform* transform : m_WobbleTiles) {
      engine::Tween settle = engine::Tween::RotateTo(transform, {0.0f, 0.0f, 0.0f}, time * 0.5f);
      if (first)
        swing.Append(settle);
      else
        swing.Join(settle);
      first = false;
    }
    swing.OnComplete([this] { m_GameOverTween = {}; });
    m_GameOverTween = swing;
    swing.Play();
  });
  m_GameOverTween = tilt;
  tilt.Play();
}

void SpawnController::ShowGameOverBoardView() {
  SpawnGameOverViewTiles(m_TilesGameOverRoot, m_BoardData->templateTileGameOver);
}

void SpawnController::SpawnGameOverViewTiles(engine::Transform* tilesRoot, const engine::GameObject* templateTile) {
  const board::Board& board = Components::GameBoard;
  const std::int32_t n = board.size;
  const board::PlayArea area = MeasureArea(*m_ViewAreaGameOver, n, m_BoardData->tileGridRatio);
  for (std::int32_t row = 0; row < n; ++row) {
    for (std::int32_t col = 0; col < n; ++col) {
      board::Tile* tile = SpawnNewTile(board.tiles(row, col)->number, row, col, area.tileSize, tilesRoot, templateTile);
      tile->transform->SetPosition(At(GetPosition(row, col, area.offset, area.gridSize, area.halfGridSize)));
    }
  }
}

bool SpawnController::IsBoardAtRest() const {
  if (Components::GameData.state != board::GameState::PLAY || IsBoardAppearing() || IsRefillFalling()) return false;
  const PlayController* play = framework::Controllers::Get<PlayController>();
  return !play || !play->IsMoving();
}

std::int32_t SpawnController::MaxTileFills(std::int32_t size) {
  const std::int32_t gaps = std::max(size - 1, 0);
  return 2 * size * gaps + gaps * gaps;
}

std::int32_t SpawnController::NewTileMaxNumber(std::int32_t maxNumber) {
  return board::RulesGame::NewTileMaxNumber(maxNumber);
}

std::int32_t SpawnController::NewTileNumber() const {
  return board::RulesGame::NewTileNumber(Components::GameBoard.maxNumber, Components::Record.random);
}

}  // namespace gameplay
