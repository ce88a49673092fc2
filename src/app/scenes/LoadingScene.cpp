#include "app/scenes/LoadingScene.h"

#include "app/scenes/SceneWidgets.h"
#include "services/loading.h"

namespace app {

void BuildLoadingScene(engine::Scene&) {
  SceneWidgets::CreateCamera();
  SceneWidgets::CreateCanvas("Canvas");
  engine::GameObject::Create("loading")->AddComponent<services::loading>();
}

}  // namespace app
