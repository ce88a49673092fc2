#pragma once
#include <string>

#include "app/scenes/GameInterface.h"
#include "board/BoardData.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector2.h"

namespace app {

// The game scene: the camera, the parent object of the live tiles, the interface of one
// art variant (GameInterface: the play area with its collider, the game-over view with its
// tiles' parent, the button over the play area that raises PLAY_CLICK, the labels, buttons
// and screens), and the hub with the game's controllers under it (the screen fit first,
// the data controller before the spawn controller, whose start lays out the first board
// from what the data controller loaded, then the main UI and its art controller).
class GameScene {
 public:
  // The play area in world units: the camera shows a 10-unit-high column 5.625 wide, the
  // board sits a little below its middle to leave room for the score above it.
  static constexpr engine::Vector2 kPlayAreaCenter{0.0f, -0.35f};
  static constexpr float kPlayAreaSize = 5.2f;
  // Where the still copy of the final board goes on the game-over screen.
  static constexpr engine::Vector2 kViewAreaGameOverCenter{0.0f, 0.1f};
  static constexpr float kViewAreaGameOverSize = 3.2f;

  // Reads the board configuration (with its sprites) and makes the three templates. Run
  // it before the scene is first loaded; again only while no game scene is loaded. False,
  // with one line naming the file and the field, when the configuration cannot be used.
  static bool Prepare(const std::string& boardDataPath, const board::BoardData::SpriteResolver& sprites,
                      std::string& error);
  // The configuration of the last successful Prepare, or nullptr.
  static const board::BoardData* boardData();

  // The game scene with the new art, and with the old art.
  static void Build(engine::Scene& scene);
  static void BuildOldArt(engine::Scene& scene);
  static void BuildWithArt(engine::Scene& scene, GameInterface::Art art);
};

}  // namespace app
