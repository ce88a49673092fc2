#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

namespace board {

// The board configuration: size, timings, looks and costs. The values are authored in
// assets/board_data.json (each with a line on what it changes for the player); the
// three templates are built with the scene and set by the code that builds them.
struct BoardData {
  std::int32_t size = 0;
  std::int32_t undoMax = 0;
  std::int32_t normalTargetNumber = 0;
  std::int32_t testTargetNumber = 0;
  float tileGridRatio = 0.0f;
  float timeMergeTile = 0.0f;
  float timeSpawnTile = 0.0f;
  float timeGameOverTween = 0.0f;
  float angleGameOverTween = 0.0f;
  const engine::GameObject* templateTile = nullptr;
  const engine::GameObject* templateTileFill = nullptr;
  const engine::GameObject* templateTileGameOver = nullptr;
  // Looks by number, index (n - 1) wrapped by the array's length.
  std::vector<const engine::Sprite*> colorNumbers;
  std::vector<const engine::Sprite*> colorFills;
  std::vector<const engine::Sprite*> colorFillsV;
  std::vector<engine::Color> colorNumbersInside;
  // The number colours on the faces of the colour-blind palette, by the same index. The
  // faces themselves keep their names: the art draws them in the palette in use.
  std::vector<engine::Color> colorBlindNumbersInside;
  std::int32_t sortOrderFillLeftRight = 0;
  std::int32_t sortOrderFillUpDown = 0;
  std::int32_t sortOrderTile = 0;
  std::int32_t sortOrderTileText = 0;
  std::int32_t sortOrderTileTop = 0;
  std::int32_t sortOrderTileTextTop = 0;
  std::int32_t starSkillBreakRequire = 0;
  float getMoreStarTimeCountDown = 0.0f;
  bool isShowTileFillNorthEast = false;

  // Finds the sprite drawn under a name; nullptr when there is none. The sprites must
  // outlive the configuration.
  using SpriteResolver = std::function<const engine::Sprite*(std::string_view name)>;

  // Reads the configuration from a file. The file is JSON that may carry // comments.
  // Nothing when the file cannot be read or a value is missing, of the wrong type or out
  // of its range; `error` is then one line naming the file and the field.
  static std::optional<BoardData> Load(const std::string& path, const SpriteResolver& resolveSprite,
                                       std::string& error);
  // The same over text already read; `source` names it in the error line.
  static std::optional<BoardData> Parse(std::string_view text, const std::string& source,
                                        const SpriteResolver& resolveSprite, std::string& error);

  // The configuration packaged with the game.
  static std::string PackagedPath();

  // Every number of the file has a lower and an upper bound (noted beside it in the file),
  // so that no value a designer types can overflow a sum, a draw or a stored record. The
  // goals lie in the range a saved progress record may hold (kMinTargetNumber to
  // kMaxTargetNumber).
  static constexpr std::int32_t kMaxSize = 16;
  static constexpr std::int32_t kMaxUndo = 1000;
  // A tile from a tenth of its cell to twice its cell: below, the board is dots; above,
  // tiles cover their neighbours.
  static constexpr double kMinTileGridRatio = 0.1;
  static constexpr double kMaxTileGridRatio = 2.0;
  // Every duration (the timings and the offer's count-down) lies in (0, 60] seconds.
  static constexpr float kMaxDurationSeconds = 60.0f;
  // The game-over wobble swings at most a quarter turn either way.
  static constexpr double kMaxWobbleDegrees = 90.0;
  // Draw orders of the board lie from 0 to kMaxSortOrder: over the background behind the
  // board, under the interface in front of it (drawn at 50, app/scenes/GameInterface).
  static constexpr std::int32_t kMaxSortOrder = 49;
  // A break of a tile costs at most this many stars.
  static constexpr std::int32_t kMaxSkillCost = 1000000;
};

}  // namespace board
