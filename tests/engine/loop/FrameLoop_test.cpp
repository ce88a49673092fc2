#include "engine/loop/FrameLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Tween.h"

namespace {

std::vector<std::string> g_Log;

class Recorder : public engine::Behaviour {
 public:
  void Start() override {
    g_Log.push_back("start");
    StartRoutine(EachFrame());
  }
  void Update() override { g_Log.push_back("update"); }
  void FixedUpdate() override { g_Log.push_back("fixed"); }

 private:
  engine::Routine EachFrame() {
    for (;;) {
      co_await engine::NextFrame{};
      g_Log.push_back("routine");
    }
  }
};

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FrameLoop::ResetAll();
    g_Log.clear();
  }
  void TearDown() override { engine::FrameLoop::ResetAll(); }
};

TEST_F(FrameLoopTest, StepsRunInTheEngineOrder) {
  engine::GameObject::Create("R")->AddComponent<Recorder>();
  engine::FrameTime::SetFixedDeltaTime(0.02f);
  engine::FrameLoop::Step(0.03f);
  // Start, one fixed step (0.03 s holds one of 0.02 s), the frame step, then the routine
  // that Start began has already run to its first wait and resumes on the next frame.
  EXPECT_EQ(g_Log, (std::vector<std::string>{"start", "fixed", "update"}));
  g_Log.clear();
  engine::FrameLoop::Step(0.01f);  // the accumulator now holds 0.02 s
  EXPECT_EQ(g_Log, (std::vector<std::string>{"fixed", "update", "routine"}));
}

TEST_F(FrameLoopTest, ASceneLoadAskedForDuringAFrameHappensAtTheStartOfTheNext) {
  engine::SceneManager::Register("a", [](engine::Scene&) { engine::GameObject::Create("InA"); });
  engine::SceneManager::Register("b", [](engine::Scene&) { engine::GameObject::Create("InB"); });
  engine::SceneManager::LoadSceneNow(0);
  engine::SceneManager::LoadScene("b");
  EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "a");
  engine::FrameLoop::Step();
  EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "b");
}

TEST_F(FrameLoopTest, IdleOnlyWhenNothingRuns) {
  engine::GameObject* g = engine::GameObject::Create("T");
  engine::FrameLoop::Step();
  EXPECT_TRUE(engine::FrameLoop::IsIdle());
  engine::Tween::Scale(g->transform(), {2, 2, 2}, 0.1f).Play();
  engine::FrameLoop::Step();
  EXPECT_FALSE(engine::FrameLoop::IsIdle());
  engine::FrameLoop::StepFrames(10);
  EXPECT_TRUE(engine::FrameLoop::IsIdle());
}

// Scenes, a wall clock set by a test and log lines left behind do not pass to the next run.
TEST_F(FrameLoopTest, ResetAllLeavesAFreshRun) {
  engine::SceneManager::Register("a", [](engine::Scene&) { engine::GameObject::Create("InA"); });
  engine::SceneManager::LoadSceneNow(0);
  const auto longAgo = engine::Clock::FromLocal(2001, 1, 1, 0, 0, 0);
  engine::Clock::SetForTests(longAgo);
  engine::Debug::Log("left over");

  engine::FrameLoop::ResetAll();
  EXPECT_EQ(engine::SceneManager::sceneCountInBuildSettings(), 0);
  EXPECT_NE(engine::Clock::Now(), longAgo);
  EXPECT_TRUE(engine::Debug::History().empty());
}

}  // namespace
