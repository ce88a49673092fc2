/*
 * Sets up a camera and a canvas with only its backdrop, then starts the loading component.
 */
#include "app/scenes/LoadingScene.h"

#include "app/scenes/SceneWidgets.h"
#include "app/scenes/loading.h"

namespace app {

void BuildLoadingScene(engine::Scene&) {
  SceneWidgets::CreateCamera();
  SceneWidgets::CreateCanvas("Canvas");
  engine::GameObject::Create("loading")->AddComponent<app::loading>();
}

}  // namespace app
