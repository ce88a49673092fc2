#include "app/SceneList.h"

#include "app/CommandLine.h"
#include "app/scenes/AdsDemoScene.h"
#include "app/scenes/DemoScene.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/GdprScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/StartScene.h"
#include "engine/core/SceneManager.h"

namespace app {

void SceneList::Register(const CommandLine& options) {
  // The game scene of the chosen art is build index 1, where the start scene hands over;
  // the other art's scene stays in the build under its own name.
  const bool oldArt = options.art == "old";
  engine::SceneManager::Register("start", BuildStartScene);
  engine::SceneManager::Register("game", oldArt ? GameScene::BuildOldArt : GameScene::Build);
  engine::SceneManager::Register("loading", BuildLoadingScene);
  engine::SceneManager::Register("GDPR", BuildGdprScene);
  engine::SceneManager::Register("AdsDemo", BuildAdsDemoScene);
  engine::SceneManager::Register("demo", BuildDemoScene);
  engine::SceneManager::Register(oldArt ? "game new art" : "game old art",
                                 oldArt ? GameScene::Build : GameScene::BuildOldArt);
}

}  // namespace app
