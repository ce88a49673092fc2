#pragma once
#include "engine/core/Scene.h"

namespace app {

// The routing scene "loading": on to the consent scene until the player has answered it,
// to the game afterwards.
void BuildLoadingScene(engine::Scene& scene);

}  // namespace app
