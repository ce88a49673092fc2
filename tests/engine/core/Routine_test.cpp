/*
 * Steps the frame loop by hand to check when a routine resumes and when it stops. The coroutines
 * report progress through an int that belongs to the test, which reads it between steps, so no
 * real waiting is involved. ResetAll runs before and after each test, because the loop, the time
 * scale and the list of running routines are reached through static calls.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"

namespace enginetest {
namespace {

class Owner : public engine::Behaviour {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetAll();
    // Created after the reset, so that the owner belongs to the freshly reset loop.
    owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
  }
  void TearDown() override { engine::FrameLoop::ResetAll(); }

  Owner* owner = nullptr;
};

// The stage is 1 while waiting and 2 once resumed. The coroutine keeps only a reference, so the
// int has to outlive any resumption.
engine::Routine WaitReal(float seconds, int& stage) {
  stage = 1;
  co_await engine::WaitForSecondsRealtime{seconds};
  stage = 2;
}

engine::Routine WaitScaled(float seconds, int& stage) {
  stage = 1;
  co_await engine::WaitForSeconds{seconds};
  stage = 2;
}

// Never finishes by itself: it runs until its handle is stopped or its owner is destroyed.
engine::Routine CountFrames(int& frames) {
  for (;;) {
    co_await engine::NextFrame{};
    ++frames;
  }
}

TEST_F(RoutineTest, RealTimeWaitResumesWhileTheGameIsFrozen) {
  engine::FrameTime::SetTimeScale(0.0f);
  int stage = 0;
  owner->StartRoutine(WaitReal(0.1f, stage));
  EXPECT_EQ(stage, 1) << "runs to its first wait at once";
  engine::FrameLoop::StepFrames(5, 0.016f);  // 0.08 s
  EXPECT_EQ(stage, 1);
  engine::FrameLoop::StepFrames(2, 0.016f);  // 0.112 s
  EXPECT_EQ(stage, 2);
  // A routine that has run to its end no longer counts as running, without a call to stop it.
  EXPECT_EQ(engine::Routines::RunningCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitFollowsTheTimeScale) {
  int stage = 0;
  engine::FrameTime::SetTimeScale(0.0f);
  owner->StartRoutine(WaitScaled(0.1f, stage));
  engine::FrameLoop::StepFrames(20, 0.016f);
  EXPECT_EQ(stage, 1) << "frozen game time never reaches the end";
  // The 20 frozen frames add nothing to the wait, so it starts from zero here: three frames at
  // double speed give 0.096 s, and the fourth brings 0.128 s, past the 0.1 s asked for.
  engine::FrameTime::SetTimeScale(2.0f);
  engine::FrameLoop::StepFrames(3, 0.016f);  // 0.096 s of game time
  EXPECT_EQ(stage, 1);
  engine::FrameLoop::Step(0.016f);
  EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  int frames = 0;
  owner->StartRoutine(CountFrames(frames));
  // The wait comes before the increment, so starting the routine counts no frame.
  EXPECT_EQ(frames, 0);
  engine::FrameLoop::StepFrames(3);
  EXPECT_EQ(frames, 3);
}

TEST_F(RoutineTest, StoppedByHandleOrWithItsOwner) {
  int byHandle = 0;
  int byOwner = 0;
  const engine::RoutineHandle handle = owner->StartRoutine(CountFrames(byHandle));
  auto* other = engine::GameObject::Create("Other")->AddComponent<Owner>();
  const engine::RoutineHandle owned = other->StartRoutine(CountFrames(byOwner));
  // Brings both counters to 1 before the stops, which is where the 1 and the 2 expected below come
  // from.
  engine::FrameLoop::Step();

  owner->StopRoutine(handle);
  engine::GameObject::Destroy(other->gameObject());
  engine::FrameLoop::StepFrames(3);
  EXPECT_EQ(byHandle, 1);
  EXPECT_LE(byOwner, 2) << "at most the frame of the destroy";
  EXPECT_FALSE(engine::Routines::IsRunning(handle));
  EXPECT_FALSE(engine::Routines::IsRunning(owned));
  // Further steps show that the destroyed owner's routine has stopped for good and was not just
  // late.
  engine::FrameLoop::StepFrames(3);
  EXPECT_LE(byOwner, 2);
}

}  // namespace
}  // namespace enginetest
