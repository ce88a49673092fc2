#include "engine/ui/PointerDispatcher.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIImage.h"

namespace {

using engine::GameObject;

class PointerDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetAll();
    engine::Screen::SetSize(540, 960);
    GameObject::Create("Camera")->AddComponent<engine::Camera>();
    m_Canvas = MakeCanvas(100);
  }
  void TearDown() override { engine::FrameLoop::ResetAll(); }

  static GameObject* MakeCanvas(int order) {
    GameObject* c = GameObject::Create("Canvas");
    c->AddComponent<engine::RectTransform>();
    c->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return c;
  }
  // A full-screen image under parent, optionally a button counting its clicks.
  static GameObject* Panel(GameObject* parent, int* clicks) {
    GameObject* g = GameObject::Create("Panel", parent->transform());
    g->AddComponent<engine::RectTransform>();
    g->AddComponent<engine::UIImage>();
    if (clicks) g->AddComponent<engine::Button>()->AddListener([clicks] { ++*clicks; });
    return g;
  }
  static void Tap(float x, float y) {
    engine::Input::OnPointer(x, y, true, false);
    engine::Input::OnPointer(x, y, false, false);
    engine::FrameLoop::Step();
  }

  GameObject* m_Canvas = nullptr;
};

TEST_F(PointerDispatcherTest, TheTopMostTargetTakesTheTapAndAnOverlayBlocks) {
  int under = 0, over = 0;
  Panel(m_Canvas, &under);
  engine::FrameLoop::Step();
  Tap(270, 480);
  EXPECT_EQ(under, 1);

  GameObject* overlay = Panel(m_Canvas, nullptr);  // later in the hierarchy: on top
  engine::FrameLoop::Step();
  Tap(270, 480);
  EXPECT_EQ(under, 1) << "a plain image over the button swallows the tap";

  overlay->SetActive(false);
  GameObject* top = MakeCanvas(200);
  Panel(top, &over);
  engine::FrameLoop::Step();
  Tap(270, 480);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1) << "a canvas of a higher order is on top of an earlier one";
}

TEST_F(PointerDispatcherTest, DisabledButtonsAndGroupsTakeNoClick) {
  int clicks = 0;
  GameObject* p = Panel(m_Canvas, &clicks);
  engine::FrameLoop::Step();

  p->GetComponent<engine::Button>()->SetInteractable(false);
  Tap(270, 480);
  EXPECT_EQ(clicks, 0);

  p->GetComponent<engine::Button>()->SetInteractable(true);
  auto* group = m_Canvas->AddComponent<engine::CanvasGroup>();
  group->SetInteractable(false);
  Tap(270, 480);
  EXPECT_EQ(clicks, 0);

  group->SetInteractable(true);
  group->SetBlocksRaycasts(false);
  Tap(270, 480);
  EXPECT_EQ(clicks, 0) << "a group that lets taps through is not hit at all";
}

TEST_F(PointerDispatcherTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  int left = 0, right = 0;
  GameObject* a = Panel(m_Canvas, &left);
  a->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
  GameObject* b = Panel(m_Canvas, &right);
  b->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {1, 1});
  engine::FrameLoop::Step();

  engine::Input::OnPointer(100, 480, true, false);
  engine::Input::OnPointer(400, 480, false, false);
  engine::FrameLoop::Step();
  EXPECT_EQ(left + right, 0);

  Tap(400, 480);
  EXPECT_EQ(right, 1);
}

TEST_F(PointerDispatcherTest, AButtonDestroyedWhilePressedIsForgotten) {
  int clicks = 0;
  GameObject* p = Panel(m_Canvas, &clicks);
  engine::FrameLoop::Step();
  engine::Input::OnPointer(270, 480, true, false);
  engine::FrameLoop::Step();
  GameObject::Destroy(p);
  engine::FrameLoop::Step();
  engine::Input::OnPointer(270, 480, false, false);
  engine::FrameLoop::Step();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
