/*
 * Puts up the camera and the title, then creates the component that is to choose the next scene.
 */
#include "app/scenes/StartScene.h"

#include "app/scenes/ChooseSceneLoad.h"
#include "app/scenes/SceneWidgets.h"

namespace app {

void BuildStartScene(engine::Scene&) {
  SceneWidgets::CreateCamera();
  engine::GameObject* canvas = SceneWidgets::CreateCanvas("Canvas");
  // The band from 45% to 55% of the height is 96 of 960 reference pixels, the font size.
  SceneWidgets::CreateLabel("Title", canvas->transform(), {{0.0f, 0.45f}, {1.0f, 0.55f}}, "numrise", 96.0f,
                            SceneWidgets::kText);

  auto* chooser = engine::GameObject::Create("ChooseSceneLoad")->AddComponent<app::ChooseSceneLoad>();
  chooser->m_TestArtConfig.KeyName = "art_end_screens";
  chooser->m_TestArtConfig.ListRandomRatio = {50, 50};
  chooser->m_TestArtConfig.DefaultValue = 1;
}

}  // namespace app
