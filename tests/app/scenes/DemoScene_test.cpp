/*
 * Drives the demo scene through simulated pointer input and checks what reaches the controller,
 * the label and event listeners. Before each test the fixture resets the run state, registers and
 * loads the scene, then plays one frame. A tap becomes a press and a release at an object's screen
 * centre, followed by a frame, so results can be read as soon as the helper returns.
 */
#include "app/scenes/DemoScene.h"

#include <gtest/gtest.h>

#include "app/scenes/DemoController.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/TextLabel.h"
#include "framework/Controllers.h"
#include "framework/EventButton.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/RunState.h"
#include "services/ServicesManager.h"

namespace apptest {
namespace {

engine::GameObject* FindByName(const engine::GameObject& object, const std::string& name) {
  // Depth first, the object itself before its children, so with duplicate names the first in that
  // order wins. The cast lets callers get a mutable object from a const walk.
  if (object.name() == name) return const_cast<engine::GameObject*>(&object);
  for (const auto& child : object.children())
    if (engine::GameObject* found = FindByName(*child, name)) return found;
  return nullptr;
}

class DemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    services::ServicesManager::ConnectHooks();
    // Must come before the load, which picks the scene by index, not by this name.
    engine::SceneManager::Register("demo", app::BuildDemoScene);
    // A fatal failure here ends SetUp, and gtest then skips the test body.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    engine::FrameLoop::Step();
  }
  void TearDown() override { framework::RunState::Reset(); }

  static engine::GameObject* Find(const std::string& name) {
    for (const auto& root : engine::SceneManager::ActiveScene().roots())
      if (engine::GameObject* found = FindByName(*root, name)) return found;
    return nullptr;
  }

  // A press and a release at the centre of the object's rectangle, through the input path.
  static void TapOn(const engine::GameObject& object) {
    const engine::Vector2 centre =
        engine::PointerDispatcher::ScreenCenterOf(*object.GetComponent<engine::RectTransform>());
    // The centre's y is measured from the opposite edge to the pointer's, so it is flipped: at
    // height 960, a centre at 200 is sent as 760.
    const float windowY = static_cast<float>(engine::Screen::height()) - centre.y;
    engine::Input::OnPointer(centre.x, windowY, true, false);
    engine::Input::OnPointer(centre.x, windowY, false, false);
    engine::FrameLoop::Step();
  }
};

TEST_F(DemoSceneTest, EachTapOnTheButtonReachesTheControllerAndShowsOnTheLabel) {
  const engine::TextLabel* label = Find("TapsLabel")->GetComponent<engine::TextLabel>();
  EXPECT_EQ(label->text(), "Taps: 0");
  TapOn(*Find("TapButton"));
  EXPECT_EQ(label->text(), "Taps: 1");
  TapOn(*Find("TapButton"));
  EXPECT_EQ(label->text(), "Taps: 2");
  TapOn(*Find("TapsLabel"));
  EXPECT_EQ(label->text(), "Taps: 2") << "a tap beside the button does nothing";
}

TEST_F(DemoSceneTest, ButtonRaiseCarriesTheButtonsSceneObject) {
  const framework::EventsList* events = framework::Controllers::Get<framework::EventsList>();
  ASSERT_NE(events, nullptr);
  engine::GameObject* sender = nullptr;
  framework::Controllers::Get<framework::EventController>()->ListenEvent(
      events->PLAY_CLICK, [&](framework::EventParam param) { sender = param.sender; });
  TapOn(*Find("TapButton"));
  EXPECT_EQ(sender, Find("TapButton"));
}

TEST_F(DemoSceneTest, EventButtonWithoutAButtonDoesNothing) {
  engine::GameObject* bare = engine::GameObject::Create("Bare");
  bare->AddComponent<framework::EventButton>(framework::EventsList::Packaged()->PLAY_CLICK);
  // Gives the new component a frame to act in before the count is read.
  engine::FrameLoop::Step();
  EXPECT_EQ(framework::Controllers::Get<app::DemoController>()->taps(), 0);
}

}  // namespace
}  // namespace apptest
