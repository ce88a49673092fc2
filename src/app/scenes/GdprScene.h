#pragma once
#include "engine/core/Scene.h"

namespace app {

// The consent scene "GDPR": the question about personalised ads with Yes, No and the
// privacy policy, then a thank-you panel for the answer given, whose button goes on to
// the game.
void BuildGdprScene(engine::Scene& scene);

}  // namespace app
