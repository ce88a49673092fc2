#include "app/SceneList.h"

#include "app/CommandLine.h"
#include "app/scenes/AdsDemoScene.h"
#include "app/scenes/GdprScene.h"
#include "app/scenes/LoadingScene.h"
#include "app/scenes/StartScene.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"

namespace app {
namespace {

// A title card: the first light of the engine until the game scenes take its place.
void BuildTitleScene(engine::Scene&) {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->AddComponent<engine::Camera>();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* title = engine::GameObject::Create("Title", canvas->transform());
  title->AddComponent<engine::RectTransform>();
  auto* label = title->AddComponent<engine::TextLabel>();
  label->SetText("numrise");
  label->SetFontSize(96.0f);
}

}  // namespace

void SceneList::Register(const CommandLine&) {
  engine::SceneManager::Register("start", BuildStartScene);
  engine::SceneManager::Register("title", BuildTitleScene);
  engine::SceneManager::Register("loading", BuildLoadingScene);
  engine::SceneManager::Register("GDPR", BuildGdprScene);
  engine::SceneManager::Register("AdsDemo", BuildAdsDemoScene);
}

}  // namespace app
