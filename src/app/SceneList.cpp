#include "app/SceneList.h"

#include "app/CommandLine.h"
#include "app/scenes/AdsDemoScene.h"
#include "app/scenes/DemoScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GdprScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/StartScene.h"
#include "engine/SceneManager.h"

namespace app {

void SceneList::Register(const CommandLine&) {
  engine::SceneManager::Register("start", BuildStartScene);
  engine::SceneManager::Register("game", GameScene::Build);
  engine::SceneManager::Register("loading", BuildLoadingScene);
  engine::SceneManager::Register("GDPR", BuildGdprScene);
  engine::SceneManager::Register("AdsDemo", BuildAdsDemoScene);
  engine::SceneManager::Register("demo", BuildDemoScene);
}

}  // namespace app
