#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/time/Tween.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Transform;
struct Sprite;
}  // namespace engine

namespace board {
struct BoardData;
struct Tile;
struct TileFill;
}  // namespace board

namespace gameplay {

// Owns the board's scene objects: it lays a new board out and lets it appear, is the one
// factory of tiles (the board's, the ones that drop in after a merge, and the still copy
// of the final board on the game-over screen), draws the connectors between equal
// neighbours (their count is the test whether any move is left), closes the columns
// after a merge and refills them from above, and runs the target notice and the game
// over.
class SpawnController : public engine::Behaviour,
                        public framework::IController,
                        public framework::IEventListener,
                        public framework::IEventStart {
 public:
  // The scene objects the controller works with, all set by the scene.
  struct SceneRefs {
    engine::BoxCollider2D* playArea = nullptr;
    engine::BoxCollider2D* viewAreaGameOver = nullptr;
    engine::Transform* tilesRoot = nullptr;
    engine::Transform* tilesGameOverRoot = nullptr;
  };

  explicit SpawnController(const SceneRefs& refs);
  SpawnController(const SpawnController&) = delete;

  void LocateController() override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourStart() override;
  bool IsActive() const override;
  // The scene goes away with its tiles: no animation of this controller may outlive them.
  void OnDestroy() override;

  // A new game: the board, from the saved grid when there is one.
  void InitNewGame();
  // Takes the last game off the board: its wobble, connectors and tiles (also the tiles
  // of the game-over view), and whatever of a move was still running.
  void ClearLastGame();
  void SpawnBoardTiles(std::int32_t size, engine::Transform* tilesRoot, const engine::GameObject* templateTile);
  // A tile with its number's looks, fitted to tileSize, under tilesRoot. Its position is
  // the caller's to set.
  board::Tile* SpawnNewTile(std::int32_t number, std::int32_t row, std::int32_t col, const engine::Vector3& tileSize,
                            engine::Transform* tilesRoot, const engine::GameObject* templateTile);
  static engine::Vector2 GetPosition(std::int32_t row, std::int32_t col, const engine::Vector3& offset,
                                     const engine::Vector3& gridSize, const engine::Vector3& halfGridSize);
  // The local scale at which the sprite covers width x height cells with gaps of space
  // cells between them. An axis on which the sprite has no size keeps scale 1.
  static engine::Vector3 GetScaleSpriteFit(const engine::Sprite& sprite, const engine::Vector2& gridSize,
                                           std::int32_t width, std::int32_t height, float space);

  // Draws the connectors between equal neighbours (and in blocks of four) that are not
  // there yet, re-colours those that are, and answers how many pairs and blocks there
  // are: zero means no tap can merge anything.
  std::int32_t ShowTileFill();
  board::TileFill* ShowTileFill(board::Tile& tileOrigin, board::Tile& tileConnect, bool isLeftRight);

  // After a merge: the columns close downward and new tiles fall in from above.
  void SpawnTileAtEmptyGrids();
  void MoveTileDown(board::Tile& tile, std::int32_t rowFrom, std::int32_t rowTo, std::int32_t col);
  board::Tile* NewTileDownTo(std::int32_t row, std::int32_t col);
  engine::Routine IEMoveTileDown(board::Tile* tile, engine::Vector3 posFrom, engine::Vector3 posTo);
  void CheckMoveDownEnd();

  void GetTargetNumber();
  // The new-target notice has been confirmed: the connectors it held back, and the game
  // over when none can be drawn.
  void CheckGameOverAfterShowGetTarget();
  void GameOver();
  void ShowTweenGameOver();
  // The still copy of the final board for the game-over screen.
  void ShowGameOverBoardView();
  void SpawnGameOverViewTiles(engine::Transform* tilesRoot, const engine::GameObject* templateTile);

  // Whether a new board is still growing in; taps wait until it stands.
  bool IsBoardAppearing() const { return m_AppearTween.IsPlaying(); }
  // Whether tiles of a refill are still on their way down.
  bool IsRefillFalling() const { return m_CountMoveEnd != m_CountMove; }
  // Waiting for a tap: the state is PLAY and no tile grows, slides, vanishes or falls.
  bool IsBoardAtRest() const;
  const engine::Tween& gameOverTween() const { return m_GameOverTween; }

  // The most connectors a board of this size shows: every pair and every block of four.
  static std::int32_t MaxTileFills(std::int32_t size);
  // The longest the game-over wobble runs: tilt, swings and settling upright.
  static constexpr float kMaxGameOverWobbleSeconds = 3.0f;
  // How many swings of this many seconds fit in that time besides the tilt and settle.
  static std::int32_t GameOverSwings(float time);
  // The range of a tile dropped in while the board's highest number is maxNumber.
  static std::int32_t NewTileMaxNumber(std::int32_t maxNumber);

 private:
  std::int32_t NewTileNumber() const;

  const board::BoardData* m_BoardData = nullptr;
  engine::BoxCollider2D* m_PlayArea = nullptr;
  engine::BoxCollider2D* m_ViewAreaGameOver = nullptr;
  engine::Transform* m_TilesRoot = nullptr;
  engine::Transform* m_TilesGameOverRoot = nullptr;
  std::int32_t m_CountMove = 0;
  std::int32_t m_CountMoveEnd = 0;
  engine::Tween m_GameOverTween;
  // The appear animation of the board being laid out: a restart must stop it before its
  // tiles go back to the pool.
  engine::Tween m_AppearTween;
  // The tiles of the game-over wobble, kept from its tilt to its swing.
  std::vector<engine::Transform*> m_WobbleTiles;
};

}  // namespace gameplay
