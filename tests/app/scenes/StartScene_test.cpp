/*
 * Drives the start scene through real engine frames and checks when, and to which build index, it
 * hands over. SetUp registers the start scene first and the game scene second, loads index 0, and
 * then each test steps the frame loop until the active scene is no longer that one.
 */
#include "app/scenes/StartScene.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/ChooseSceneLoad.h"
#include "engine/core/FrameTime.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "framework/RunState.h"

namespace {

class StartSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    engine::SceneManager::Register("start", app::BuildStartScene);
    for (const char* name : {"game", "game old art", "game new art"}) {
      engine::SceneManager::Register(name, [](engine::Scene&) { engine::GameObject::Create("Board"); });
    }
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
  }
  void TearDown() override { framework::RunState::Reset(); }

  // Plays frames of 1/60 s until the start scene has handed over; the real seconds played.
  float SecondsUntilHandOver() {
    int frames = 0;
    // The cap of 60 frames ends the loop when no hand-over comes, so the caller's checks fail
    // instead of the test hanging.
    while (engine::SceneManager::ActiveScene().buildIndex() == 0 && frames < 60) {
      engine::FrameLoop::Step(1.0f / 60.0f);
      ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
  }
};

TEST_F(StartSceneTest, HandsOverToBuildIndexOneAfterATenthOfARealSecond) {
  for (const float scale : {1.0f, 0.0f}) {
    // Repeats the fixture's own SetUp so that the pass at time scale 0 starts from index 0 again.
    SetUp();
    engine::FrameTime::SetTimeScale(scale);
    const float seconds = SecondsUntilHandOver();
    EXPECT_EQ(engine::SceneManager::ActiveScene().buildIndex(), 1) << scale;
    // The wait ends in the frame that passes 0.1 s; the load happens at the next frame.
    EXPECT_GT(seconds, 0.1f) << scale;
    // The bound is 9 frames: 6 make up 0.1 s, and 3 are left for passing it and for the load.
    EXPECT_LE(seconds, 0.1f + 3.0f / 60.0f) << scale;
  }
}

TEST_F(StartSceneTest, TheArtTestSettingsDoNotChangeTheSceneLoaded) {
  std::vector<app::ChooseSceneLoad*> choosers;
  engine::SceneManager::FindObjectsOfType(choosers);
  ASSERT_EQ(choosers.size(), 1u);
  // Indices 2 and 3 are the other two registered scenes, so a load that followed these settings
  // would end in another name.
  choosers[0]->m_SceneOldArtId = 2;
  choosers[0]->m_SceneNewArtId = 3;
  choosers[0]->m_TestArtConfig.IsActive = true;
  choosers[0]->m_TestArtConfig.IsForceValue = true;
  choosers[0]->m_TestArtConfig.ForceValue = 3;
  SecondsUntilHandOver();
  EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "game");
}

}  // namespace
