#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/time/Tween.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"

namespace engine {
class Transform;
}

namespace board {
struct Board;
struct Tile;
}  // namespace board

namespace gameplay {

// Turns a tap on the board into a move: the tapped tile and every equal tile connected
// to it through the four orthogonal neighbours form a group; a group of two or more
// slides along its search paths into the tapped tile, which rises by one, and the player
// scores the group's size times its number. A new highest number also makes every tile
// of the board's smallest number shrink away. Then the spawn controller refills the
// board.
class PlayController : public engine::Behaviour,
                       public framework::IController,
                       public framework::IEventListener,
                       public framework::IEventStart {
 public:
  PlayController() = default;
  PlayController(const PlayController&) = delete;

  void LocateController() override;
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override;
  void BehaviourStart() override {}
  bool IsActive() const override;
  // The scene goes away with its tiles: the vanishing of a merge may not outlive them.
  void OnDestroy() override {
    m_VanishTween.Kill();
    m_ShakeTween.Kill();
  }

  void OnPlayClick();
  // The tap's world position: the first touch, else the mouse.
  static engine::Vector3 GetClickPos();
  // Where the tap's press went down, in the world.
  static engine::Vector3 GetPressPos();
  // The cell under a world point; a point on a boundary belongs to the cell above or to
  // the right of it, and a point off the board to the nearest cell of its edge.
  static void GetCell(const board::Board& board, const engine::Vector3& point, std::int32_t& row, std::int32_t& col);
  void OnClickTile(board::Board& board, std::int32_t row, std::int32_t col);
  void ResetLastMove();
  void AddIfSameNumber(board::Tile& center, board::Tile* tile);
  static void AddScore(std::int32_t score);
  void RemoveTilesByNumber(std::int32_t number);
  void MoveSameTiles(board::Tile& end);
  engine::Routine IEMoveSameTile(board::Tile* begin, board::Tile* end);
  static float GetDistMove(const board::Tile& begin, const board::Tile& end);
  static engine::Vector3 GetGridPos(const board::Tile& tile);
  void CheckMoveEnd();
  void OnAllTileMoveEnd(board::Tile& end);

  // Drops a merge that is still running (a restart): its slides and vanishing stop
  // where they are and its completion never runs.
  void StopMove();
  // A lone tile's answer to its tap: a short shake about its centre, which ends upright.
  void ShakeTile(board::Tile& tile);
  // Ends a shake at once, its tile upright (the tile may be about to move or go).
  void StopShake();
  bool IsShaking() const { return m_ShakeTween.IsPlaying(); }
  // Whether tiles of a merge are still sliding or vanishing.
  bool IsMoving() const { return m_CountMoveEnd != m_CountMove; }
  std::int32_t countMove() const { return m_CountMove; }

 private:
  void FinishOne();
  // Whether the tile shrinks away with the smallest number.
  bool Vanishes(const board::Tile& tile, std::int32_t number) const;

  // The search queue: taken from the front at m_SameTilesHead, so a search reuses the
  // same storage every time.
  std::vector<board::Tile*> m_SameTiles;
  std::size_t m_SameTilesHead = 0;
  std::int32_t m_CountMove = 0;
  std::int32_t m_CountMoveEnd = 0;
  board::Tile* m_TileEnd = nullptr;
  engine::Tween m_VanishTween;
  engine::Tween m_ShakeTween;
  engine::Transform* m_ShakeTransform = nullptr;
};

}  // namespace gameplay
