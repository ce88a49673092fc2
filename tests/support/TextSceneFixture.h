#pragma once
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/art/SpriteAtlas.h"
#include "app/scenes/GameScene.h"
#include "board/BoardData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SoftwareGraphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "support/GameSceneFixture.h"

namespace testsupport {

// The real game scene with its texts set as a player's window sets them: the game's own
// font through the software renderer, so that a label's lines have the width and height
// they are drawn at. Skipped where the machine has no font.
class TextSceneFixture : public GameSceneFixture {
 protected:
  void SetUp() override {
    m_Font = engine::SdlGraphics::FindFont();
    if (m_Font.empty() || TTF_Init() != 0) GTEST_SKIP() << "no font or text renderer";
  }

  void TearDown() override {
    if (m_Font.empty()) return;
    GameSceneFixture::TearDown();
    engine::Graphics::SetCurrent(nullptr);
    app::art::SpriteAtlas::Upload();
    m_Graphics.reset();
    TTF_Quit();
    engine::Screen::SetSize(540, 960);
  }

  // A window of this size to draw in, with the game's pictures uploaded to it.
  void UseWindow(int width, int height) {
    engine::Graphics::SetCurrent(nullptr);
    m_Graphics = std::make_unique<engine::SoftwareGraphics>(nullptr, m_Font, width, height);
    engine::Graphics::SetCurrent(m_Graphics.get());
    engine::Screen::SetSize(width, height);
    app::art::SpriteAtlas::Build();
    app::art::SpriteAtlas::Upload();
  }

  // The game scene, built by build from the packaged board configuration, at rest.
  static void LoadGame(const std::function<void(engine::Scene&)>& build) {
    std::string error;
    ASSERT_TRUE(app::GameScene::Prepare(board::BoardData::PackagedPath(), app::art::SpriteAtlas::Get, error)) << error;
    engine::SceneManager::Register("game", build);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    ASSERT_TRUE(StepUntilAtRest());
  }

  // Whether a player sees the object: active, and under no group faded out.
  static bool Shown(const engine::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const engine::GameObject* g = &object; g; g = g->parent())
      if (const auto* group = g->GetComponent<engine::CanvasGroup>(); group && group->alpha() <= 0.0f) return false;
    return true;
  }

  // After a layout, every label that shows a player some text now.
  static std::vector<const engine::TextLabel*> ShownTexts() {
    engine::Canvas::LayoutAll();
    std::vector<engine::TextLabel*> labels;
    engine::SceneManager::FindObjectsOfType(labels);
    std::vector<const engine::TextLabel*> shown;
    for (const engine::TextLabel* label : labels)
      if (!label->plainText().empty() && Shown(*label->gameObject())) shown.push_back(label);
    return shown;
  }

  // The picture a label sits on: the nearest image with a sprite at or above it.
  static const engine::UIImage* BoxOf(const engine::GameObject& label) {
    for (const engine::GameObject* g = &label; g; g = g->parent())
      if (const auto* image = g->GetComponent<engine::UIImage>(); image && image->sprite()) return image;
    return nullptr;
  }

  // Screen pixels per unit of an object's own space, as its text is drawn.
  static float PixelsPerLocal(const engine::Transform& t) {
    return engine::Camera::main()->pixelsPerUnit() * std::fabs(t.lossyScale().y);
  }

  std::string m_Font;
  std::unique_ptr<engine::SoftwareGraphics> m_Graphics;
};

}  // namespace testsupport
