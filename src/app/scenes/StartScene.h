#pragma once
#include "engine/core/Scene.h"

namespace app {

// The scene the app opens on (build index 0): the game's name for a moment, then the
// game scene.
void BuildStartScene(engine::Scene& scene);

}  // namespace app
