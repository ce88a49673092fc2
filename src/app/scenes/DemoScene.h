#pragma once

namespace engine {
class Scene;
}

namespace app {

// The end-to-end path of the framework on one screen: a button whose taps raise
// PLAY_CLICK through the hub, and a controller under the hub that counts them on a label
// ("Taps: 0", "Taps: 1", ...).
void BuildDemoScene(engine::Scene& scene);

}  // namespace app
