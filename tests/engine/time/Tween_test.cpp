/*
 * Checks what tweens leave on a transform and how often they report completion, by playing them
 * and stepping the frame loop by fixed amounts of time. Every test starts from a reset loop and a
 * new target, so no tween or pose carries over from the test before.
 */
#include "engine/time/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"

namespace enginetest {
namespace {

using engine::Tween;
using engine::Vector3;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetAll();
    target = engine::GameObject::Create("Target")->transform();
  }
  void TearDown() override { engine::FrameLoop::ResetAll(); }

  engine::Transform* target = nullptr;
};

TEST_F(TweenTest, SequenceCompletesOnceAfterItsLongestPart) {
  int completions = 0;
  Tween seq = Tween::Sequence();
  // The first scale and the joined turn both start at 0; the turn lasts longer, so the second
  // scale runs from 0.2 to 0.3 s. Had it followed the first scale alone, all would be over by 0.2
  // s and the check at 0.25 s would fail.
  seq.Append(Tween::Scale(target, {2, 2, 2}, 0.1f))
      .Join(Tween::RotateBy(target, 90, 0.2f))
      .Append(Tween::Scale(target, {1, 1, 1}, 0.1f))
      .OnComplete([&] { ++completions; })
      .Play();
  engine::FrameLoop::StepFrames(10, 0.025f);  // 0.25 s: the join still holds the second scale back
  EXPECT_TRUE(seq.IsPlaying());
  EXPECT_EQ(completions, 0);
  engine::FrameLoop::StepFrames(10, 0.025f);
  EXPECT_FALSE(seq.IsPlaying());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(target->localScale(), Vector3(1, 1, 1));
  EXPECT_NEAR(target->localRotation().AngleZDegrees(), 90, 1e-3);
  seq.Kill(true);
  EXPECT_EQ(completions, 1) << "a finished sequence does not complete again";
}

TEST_F(TweenTest, KillWithoutCompletingRunsNoCompletionAndStopsWhereItIs) {
  int completions = 0;
  Tween t = Tween::Scale(target, {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; }).Play();
  engine::FrameLoop::StepFrames(2, 0.1f);
  // Read 0.2 s into a 1 s tween; the 2 s stepped after the kill would finish the scale if it were
  // still running.
  const Vector3 midway = target->localScale();
  t.Kill();
  engine::FrameLoop::StepFrames(20, 0.1f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(target->localScale(), midway);
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEndAndCompletesOnce) {
  int completions = 0;
  Tween t = Tween::Scale(target, {3, 3, 3}, 1.0f).OnComplete([&] { ++completions; }).Play();
  engine::FrameLoop::Step(0.1f);
  t.Kill(true);
  // The second kill and the later frames must add no completion to the one the first kill caused.
  t.Kill(true);
  engine::FrameLoop::StepFrames(20, 0.1f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(target->localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenTest, RelativeTurnsEndWhereTheyShould) {
  const struct {
    float start, by, end;
  } cases[] = {{0, 360, 0}, {30, 360, 30}, {30, -720, 30}, {10, 90, 100}, {170, 20, -170}};
  for (const auto& c : cases) {
    target->SetLocalRotation(engine::Quaternion::AngleZ(c.start));
    Tween::RotateBy(target, c.by, 0.3f).Play();
    // 0.5 s of frames outlasts the 0.3 s turn, so the end pose is what gets read.
    engine::FrameLoop::StepFrames(5, 0.1f);
    EXPECT_NEAR(target->localRotation().AngleZDegrees(), c.end, 1e-3) << c.start << " turned by " << c.by;
  }
  target->SetLocalRotation(engine::Quaternion::AngleZ(45));
  Tween::RotateBy(target, 360, 0.3f).Play();
  engine::FrameLoop::StepFrames(5, 0.1f);
  EXPECT_EQ(target->localRotation(), engine::Quaternion::AngleZ(45)) << "a whole turn lands exactly";
}

TEST_F(TweenTest, AbsoluteTurnTakesTheShorterWay) {
  target->SetLocalRotation(engine::Quaternion::AngleZ(170));
  Tween::RotateTo(target, {0, 0, -170}, 1.0f).Play();
  for (int frame = 0; frame < 12; ++frame) {
    engine::FrameLoop::Step(0.1f);
    // The short way is 20 degrees and the long way 340. The sign flips on passing 180, so the size
    // of the angle is checked: it stays at 170 or more only on the short way.
    EXPECT_GE(std::fabs(target->rotation().AngleZDegrees()), 170 - 1e-3) << "through 180, never through 0";
  }
  EXPECT_NEAR(target->rotation().AngleZDegrees(), -170, 1e-3);
}

TEST_F(TweenTest, BackAndForthLoopsEndWhereTheyBegan) {
  int completions = 0;
  // Each loop takes 0.2 s, one out and one back, so the scale peaks at 2 after two frames and is
  // back at 1 by 0.4 s. Completion comes once for both loops, not once per loop.
  Tween::Scale(target, {2, 2, 2}, 0.2f).SetLoops(2, engine::LoopType::Yoyo).OnComplete([&] { ++completions; }).Play();
  engine::FrameLoop::StepFrames(2, 0.1f);
  EXPECT_EQ(target->localScale(), Vector3(2, 2, 2));
  engine::FrameLoop::StepFrames(3, 0.1f);
  EXPECT_EQ(target->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace enginetest
