/*
 * Sends mouse and finger events through engine::Input and checks which Button of a small interface
 * is clicked or looks pressed. Each test builds image panels on a canvas, steps the frame loop,
 * posts pointer events, steps again, and then reads the click counters that the listeners raise.
 * The input, the loop and its clock are shared by the whole process, so the fixture resets the
 * loop before and after each test. Plain taps cover stacking and disabled controls; the table of
 * scripted acts covers slop, several pointers, long presses and lost releases.
 */
#include "engine/ui/PointerDispatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/TapGesture.h"
#include "engine/ui/UIImage.h"

namespace {

using engine::GameObject;
using engine::PointerId;

class PointerDispatcherTest : public ::testing::Test {
 protected:
  // The reset comes first, so that the camera and canvas made here are the ones the loop runs. On
  // a screen of 540 by 960, the point (270, 480) is the centre, and panels anchored at half the
  // width meet at x = 270.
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
    // Without a counter the panel is a plain image with no button, which can still stand in the
    // way of a tap. With one, the listener keeps the pointer itself, so the counter has to live as
    // long as clicks can arrive.
    GameObject* g = GameObject::Create("Panel", parent->transform());
    g->AddComponent<engine::RectTransform>();
    g->AddComponent<engine::UIImage>();
    if (clicks) g->AddComponent<engine::Button>()->AddListener([clicks] { ++*clicks; });
    return g;
  }
  // Posts the press and the release before a single step, so the dispatcher has to handle a whole
  // tap within one frame. Read the counters only after this returns.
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
  // The first tap proves that the button can be reached; the unchanged count after the later taps
  // then means that something covered it.
  engine::FrameLoop::Step();
  Tap(270, 480);
  EXPECT_EQ(under, 1);

  GameObject* overlay = Panel(m_Canvas, nullptr);  // later in the hierarchy: on top
  engine::FrameLoop::Step();
  Tap(270, 480);
  EXPECT_EQ(under, 1) << "a plain image over the button swallows the tap";

  // With the overlay out of the way, the counted button is again the topmost target of its own
  // canvas, so the last tap is decided between the canvases of order 100 and 200.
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

  // Each obstacle is lifted before the next one is set, so a count that stays at 0 can be put down
  // to the one obstacle in force.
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
  // The left panel spans x from 0 to 270 and the right one from 270 to 540, so 100 lies on the
  // left button and 400 on the right.
  a->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
  GameObject* b = Panel(m_Canvas, &right);
  b->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {1, 1});
  engine::FrameLoop::Step();

  engine::Input::OnPointer(100, 480, true, false);
  engine::Input::OnPointer(400, 480, false, false);
  engine::FrameLoop::Step();
  EXPECT_EQ(left + right, 0);

  // A full tap after the broken one shows that the press left over from the swipe does not spoil
  // the next click.
  Tap(400, 480);
  EXPECT_EQ(right, 1);
}

TEST_F(PointerDispatcherTest, AButtonDestroyedWhilePressedIsForgotten) {
  int clicks = 0;
  GameObject* p = Panel(m_Canvas, &clicks);
  engine::FrameLoop::Step();
  engine::Input::OnPointer(270, 480, true, false);
  engine::FrameLoop::Step();
  // The object is destroyed between press and release, and a step runs before the release arrives,
  // so the dispatcher has to cope with a pressed button that no longer exists.
  GameObject::Destroy(p);
  engine::FrameLoop::Step();
  engine::Input::OnPointer(270, 480, false, false);
  engine::FrameLoop::Step();
  EXPECT_EQ(clicks, 0);
}

// What a finger or the mouse does, in window pixels, at a moment of the events' clock
// (seconds from the start of the case; the events' clock is the loop's).
struct Act {
  enum Kind { kDown, kMove, kUp, kTakenAway } kind;
  // Only presses, releases and moves use x; y is 480 for all of them. A pointer taken away has no
  // position.
  float x = 0.0f;
  PointerId pointer;
  // Added to the start of the case for presses and releases; moves and cancellations are sent
  // without a time. Left at 0, the release carries the same time as the press, so the hold lasts
  // no time at all.
  double time = 0.0;
};
constexpr PointerId kMouse{false, 0};
constexpr PointerId kFinger{true, 11};
// Differs from kFinger only in its number, which is how the cases tell two touches on the screen
// apart.
constexpr PointerId kOtherFinger{true, 12};

// Two buttons side by side that meet at x = 270, one frame after each act: the tap rule
// as the dispatcher applies it.
TEST_F(PointerDispatcherTest, ATapIsOnePointerPressedAndReleasedOnOneButtonWithinTheSlopBeforeALongPress) {
  int left = 0, right = 0;
  GameObject* a = Panel(m_Canvas, &left);
  a->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0.5f, 1});
  GameObject* b = Panel(m_Canvas, &right);
  b->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0}, {1, 1});
  engine::FrameLoop::Step();
  // The limits are taken from TapGesture, so the cases stay on either side of them if they are
  // tuned: 100 + slop is the last release that counts, 101 + slop is already too far.
  const float slop = engine::TapGesture::kSlopPoints;
  const double longPress = engine::TapGesture::kLongPressSeconds;
  using enum Act::Kind;
  struct Case {
    const char* what;
    std::vector<Act> acts;
    int left, right;
    // Pixels per point. At 3 the slop covers 3 * slop pixels, so a move of 2 * slop is still a
    // tap, though at 1 it would be a slide.
    float pixelRatio = 1.0f;
  } cases[] = {
      {"press and release at one point", {{kDown, 100, kMouse}, {kUp, 100, kMouse}}, 1, 0},
      {"a finger's tap", {{kDown, 100, kFinger}, {kUp, 100, kFinger}}, 1, 0},
      {"a release just within the slop", {{kDown, 100, kMouse}, {kUp, 100 + slop, kMouse}}, 1, 0},
      {"a release just beyond the slop, on the same button", {{kDown, 100, kMouse}, {kUp, 101 + slop, kMouse}}, 0, 0},
      {"a swipe onto the other button", {{kDown, 100, kFinger}, {kMove, 250, kFinger}, {kUp, 400, kFinger}}, 0, 0},
      {"within the slop, but across onto the other button", {{kDown, 265, kMouse}, {kUp, 275, kMouse}}, 0, 0},
      {"a wobble that stays within the slop",
       {{kDown, 100, kFinger}, {kMove, 100 + slop, kFinger}, {kMove, 100 - slop, kFinger}, {kUp, 100, kFinger}},
       1,
       0},
      {"a slide out and back to where it began",
       {{kDown, 100, kFinger}, {kMove, 200, kFinger}, {kMove, 100, kFinger}, {kUp, 100, kFinger}},
       0,
       0},
      {"the slop in points, on a screen of three pixels a point",
       {{kDown, 100, kFinger}, {kMove, 100 + 2 * slop, kFinger}, {kUp, 100 + 2 * slop, kFinger}},
       1,
       0,
       3.0f},
      {"a second finger down during the press",
       {{kDown, 100, kFinger}, {kDown, 400, kOtherFinger}, {kUp, 100, kFinger}, {kUp, 400, kOtherFinger}},
       0,
       0},
      {"a press while another finger rests",
       {{kDown, 400, kOtherFinger}, {kDown, 100, kFinger}, {kUp, 100, kFinger}, {kUp, 400, kOtherFinger}},
       0,
       0},
      {"the mouse while a finger rests",
       {{kDown, 400, kFinger}, {kDown, 100, kMouse}, {kUp, 100, kMouse}, {kUp, 400, kFinger}},
       0,
       0},
      {"a tap once both fingers of a pinch are up",
       {{kDown, 100, kFinger},
        {kDown, 400, kOtherFinger},
        {kUp, 100, kFinger},
        {kUp, 400, kOtherFinger},
        {kDown, 400, kFinger},
        {kUp, 400, kFinger}},
       0,
       1},
      {"held just under a long press", {{kDown, 100, kMouse, 0.0}, {kUp, 100, kMouse, longPress - 0.01}}, 1, 0},
      {"held past a long press, all in one frame",
       {{kDown, 100, kFinger, 0.0}, {kUp, 100, kFinger, longPress + 0.01}},
       0,
       0},
      {"a pointer the system took away", {{kDown, 100, kFinger}, {kTakenAway, 0, kFinger}, {kUp, 100, kFinger}}, 0, 0},
      {"a finger whose release was lost long before the next press",
       {{kDown, 400, kOtherFinger, 0.0}, {kDown, 100, kFinger, 20.0}, {kUp, 100, kFinger, 20.1}},
       1,
       0},
      {"a press whose release was lost, pressed again on the other button",
       {{kDown, 100, kMouse}, {kDown, 400, kMouse}, {kUp, 400, kMouse}},
       0,
       1},
  };
  for (const Case& c : cases) {
    left = right = 0;
    engine::Input::SetPixelRatio(c.pixelRatio);
    // Read anew for each case, because the steps of the cases before have moved the loop's clock
    // on.
    const double start = engine::FrameTime::realtimeSinceStartup();
    for (const Act& act : c.acts) {
      switch (act.kind) {
        case kDown:
        case kUp:
          engine::Input::OnPointer(act.x, 480, act.kind == kDown, act.pointer, start + act.time);
          break;
        case kMove:
          engine::Input::OnPointerMove(act.x, 480, act.pointer);
          break;
        case kTakenAway:
          engine::Input::OnPointerCancel(act.pointer);
          break;
      }
      // One step per act makes the dispatcher judge each event by itself, with the state it kept
      // from the acts before.
      engine::FrameLoop::Step();
    }
    EXPECT_EQ(left, c.left) << c.what;
    EXPECT_EQ(right, c.right) << c.what;
    EXPECT_FALSE(a->GetComponent<engine::Button>()->pressed() || b->GetComponent<engine::Button>()->pressed())
        << c.what << ": a button still looks pressed";
    // One case never lifts its second finger. Without this, that finger could still count as
    // resting on the screen in the next case and spoil its tap.
    engine::Input::ForgetPointers();
  }
  engine::Input::SetPixelRatio(1.0f);
}

// Frames do not measure the press: the events' clock does, and the script runner's and
// the tests' one pointer is stamped with the loop's real time.
TEST_F(PointerDispatcherTest, APressHeldForManyFramesIsALongPressOnlyWhenItsRealTimeIs) {
  int clicks = 0;
  Panel(m_Canvas, &clicks);
  engine::FrameLoop::Step();
  // No time is passed with the events, so the length of the hold comes from the frames stepped
  // between press and release: frames * frameSeconds.
  const auto hold = [&](int frames, float frameSeconds) {
    engine::Input::OnPointer(270, 480, true, false);
    engine::FrameLoop::StepFrames(frames, frameSeconds);
    engine::Input::OnPointer(270, 480, false, false);
    engine::FrameLoop::Step();
  };
  hold(200, 0.001f);
  EXPECT_EQ(clicks, 1) << "200 short frames are a fifth of a second";
  // 2 * 0.4 s is 0.8 s, a long press, so the count stays at the 1 left by the first hold.
  hold(2, 0.4f);
  EXPECT_EQ(clicks, 1) << "two long frames are a long press";
}

// A pointer held still sends nothing when its press turns long: the button lets go then,
// with no event, so that it stops looking pressed once a release would not press it, and
// the loop may rest again.
TEST_F(PointerDispatcherTest, AButtonHeldStillLetsGoWhenThePressTurnsLong) {
  int clicks = 0;
  const engine::Button* button = Panel(m_Canvas, &clicks)->GetComponent<engine::Button>();
  engine::FrameLoop::Step();
  engine::Input::OnPointer(270, 480, true, false);
  // 9 * 0.05 s is 0.45 s, and the two steps further on make 0.55 s, so the press turns long
  // between the two checks.
  engine::FrameLoop::StepFrames(9, 0.05f);
  EXPECT_TRUE(button->pressed()) << "held 0.45 s";
  engine::FrameLoop::StepFrames(2, 0.05f);
  EXPECT_FALSE(button->pressed()) << "held 0.55 s, still looks pressed past the long press";
  EXPECT_TRUE(engine::FrameLoop::IsIdle()) << "held still and let go, nothing runs";
  // The late release still has to be sent: it must neither click nor make the button look pressed
  // again.
  engine::Input::OnPointer(270, 480, false, false);
  engine::FrameLoop::Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
}

// The button lets go when the press stops being a tap, not only at the release.
TEST_F(PointerDispatcherTest, ASlideBeyondTheSlopLetsTheButtonGoAtOnce) {
  int clicks = 0;
  const engine::Button* button = Panel(m_Canvas, &clicks)->GetComponent<engine::Button>();
  engine::FrameLoop::Step();
  engine::Input::OnPointer(100, 480, true, kFinger, 0.0);
  engine::FrameLoop::Step();
  EXPECT_TRUE(button->pressed());
  // The move is 80 pixels straight up and stays on the full-screen button, so it is the distance
  // that ends the press and not leaving the target.
  engine::Input::OnPointerMove(100, 400, kFinger);
  engine::FrameLoop::Step();
  EXPECT_FALSE(button->pressed());
  // The finger comes back to where it began and lifts after 0.1 s, which must not revive the tap.
  engine::Input::OnPointer(100, 480, false, kFinger, 0.1);
  engine::FrameLoop::Step();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
