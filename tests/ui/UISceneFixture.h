#pragma once
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>
#include <string>

#include "app/scenes/GameInterface.h"
#include "app/scenes/GameScene.h"
#include "board/BoardData.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventObject.h"
#include "framework/EventsList.h"
#include "framework/RunState.h"
#include "services/ServicesManager.h"
#include "ui/ArtController.h"
#include "ui/UIController.h"

namespace uitest {

// A game scene holding the real interface of one art variant around a stand-in board:
// the camera, the hub with the screen-fit controller, the main UI and the art controller,
// and a plain live-board object. The board itself belongs to the gameplay tests; here the
// game's events are raised by hand, as the board controllers would raise them.
class UISceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    services::ServicesManager::ConnectHooks();
    engine::Application::SetEditor(false);
    engine::Application::SetPlatform(engine::Application::Platform::Desktop);
    engine::Application::SetOpenLinks(false);
    engine::Screen::SetSize(540, 960);
    SetAdsReady(false);
    m_BoardData.starSkillBreakRequire = 5;
    m_BoardData.getMoreStarTimeCountDown = 5.0f;
    m_BoardData.angleGameOverTween = 8.0f;
    m_BoardData.timeGameOverTween = 0.5f;
  }

  void TearDown() override {
    framework::RunState::Reset();
    engine::Application::SetEditor(false);
    engine::Application::SetPlatform(engine::Application::Platform::Desktop);
    engine::Screen::SetSize(540, 960);
  }

  // Loads the scene and runs its first frame: the hub's start steps, then GAME_INIT as
  // the board controller raises it from its own start step.
  void Load(app::GameInterface::Art art) {
    engine::SceneManager::Register("ui", [this, art](engine::Scene&) {
      engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
      framework::Controllers::Add<board::BoardData>(&m_BoardData);
      m_BoardPlay = engine::GameObject::Create("BoardPlay");
      app::GameInterface::Placement placement;
      placement.playAreaCenter = app::GameScene::kPlayAreaCenter;
      placement.playAreaSize = app::GameScene::kPlayAreaSize;
      placement.viewAreaCenter = app::GameScene::kViewAreaGameOverCenter;
      placement.viewAreaSize = app::GameScene::kViewAreaGameOverSize;
      m_Parts = app::GameInterface::Build(m_BoardPlay, art, m_Events, nullptr, placement);
      engine::GameObject* hubObject = engine::GameObject::Create("EventController");
      m_Hub = hubObject->AddComponent<framework::EventController>(&m_Events);
      app::GameInterface::AddFitController(*hubObject, m_Parts, placement);
      app::GameInterface::AttachControllers(m_Parts, *hubObject);
    });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    for (const framework::EventObject* event :
         {m_Events.GAME_RESTART, m_Events.UI_MORE_STAR_NO, m_Events.UI_SOUND, m_Events.UI_PAUSE, m_Events.PLAY_CLICK,
          m_Events.PLAY_UNDO, m_Events.PLAY_BREAK_ONE, m_Events.UI_NEW_TARGET_OK})
      m_Hub->ListenEvent(event, [this, event](framework::EventParam) { ++m_Raised[event->name()]; });
    engine::FrameLoop::Step();
    Raise(m_Events.GAME_INIT);
    engine::FrameLoop::Step();
  }

  // Whether the ad package has interstitials and rewarded videos to show.
  static void SetAdsReady(bool ready) {
    engine::AdSettings settings;
    settings.interstitialReady = ready;
    settings.rewardedReady = ready;
    settings.rewardedSeconds = 1.0f;
    engine::AdMediation::SetSettings(settings);
  }

  void Raise(const framework::EventObject* event, std::any p0 = {}) {
    m_Hub->RaiseEvent(event, framework::EventParam(nullptr, std::move(p0)));
  }

  int Raised(const std::string& name) const {
    const auto found = m_Raised.find(name);
    return found == m_Raised.end() ? 0 : found->second;
  }

  // A tap on an element through the real pointer path: at its centre, or at a point given
  // as fractions of its rectangle from the lower-left corner.
  void TapAt(const engine::GameObject& target, float fx = 0.5f, float fy = 0.5f) {
    const auto* rect = target.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << target.name();
    const auto& r = rect->rect();
    const engine::Vector3 world = rect->transform()->TransformPoint({r.x + r.width * fx, r.y + r.height * fy, 0.0f});
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    const float windowY = static_cast<float>(engine::Screen::height()) - screen.y;
    engine::Input::OnPointer(screen.x, windowY, true, false);
    engine::Input::OnPointer(screen.x, windowY, false, false);
    engine::FrameLoop::Step();
  }

  void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }

  // The button of a panel or screen, found by its object's name.
  static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& child : root->children())
      if (engine::GameObject* found = Find(child.get(), name)) return found;
    return nullptr;
  }

  static bool On(const engine::GameObject* object) { return object && object->activeSelf(); }

  static float Alpha(const engine::Button* button) {
    return button->gameObject()->GetComponent<engine::CanvasGroup>()->alpha();
  }

  ui::UIController& ui() { return *m_Parts.ui; }
  ui::ArtController& art() { return *m_Parts.art; }

  framework::EventsList m_Events;
  board::BoardData m_BoardData;
  framework::EventController* m_Hub = nullptr;
  engine::GameObject* m_BoardPlay = nullptr;
  app::GameInterface::Parts m_Parts;
  std::map<std::string, int> m_Raised;
};

}  // namespace uitest
