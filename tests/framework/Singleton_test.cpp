/*
 * Checks how Singleton finds, makes and gives up its instance. Instance takes a copy already in
 * the scene, or makes one that survives scene loads; after that object is destroyed it answers
 * null until the run state is reset. The fixture therefore resets around each test, or the null
 * left by one test would reach the next.
 */
#include "framework/Singleton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "framework/RunState.h"

namespace frameworktest {

class ServicesManager : public framework::Singleton<ServicesManager> {};

namespace {

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { framework::RunState::Reset(); }
  void TearDown() override { framework::RunState::Reset(); }
  // Counts through the engine's own search rather than through Singleton, so an extra copy made by
  // Instance would show up.
  static std::size_t LiveCount() {
    std::vector<ServicesManager*> found;
    engine::SceneManager::FindObjectsOfType(found);
    return found.size();
  }
};

TEST_F(SingletonTest, FirstRequestMakesOneObjectThatSurvivesSceneLoads) {
  engine::SceneManager::Register("empty", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  ServicesManager* made = ServicesManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "(singleton) ServicesManager");
  EXPECT_EQ(ServicesManager::instance(), made);
  EXPECT_EQ(LiveCount(), 1u);

  engine::SceneManager::LoadSceneNow(0);
  EXPECT_EQ(ServicesManager::Instance(), made);
  // The second load of the same scene would have taken the object with it if it did not live in
  // the persistent scene.
  EXPECT_EQ(made->gameObject()->scene(), &engine::SceneManager::PersistentScene());
}

TEST_F(SingletonTest, OneAlreadyInTheSceneIsUsed) {
  auto* placed = engine::GameObject::Create("Placed")->AddComponent<ServicesManager>();
  EXPECT_EQ(ServicesManager::Instance(), placed);
  EXPECT_EQ(LiveCount(), 1u);
}

TEST_F(SingletonTest, WithTwoInTheSceneOneIsReturnedAndNothingIsMade) {
  auto* a = engine::GameObject::Create("A")->AddComponent<ServicesManager>();
  auto* b = engine::GameObject::Create("B")->AddComponent<ServicesManager>();
  ServicesManager* got = ServicesManager::Instance();
  // Either copy is accepted: the search order is not part of the rule.
  EXPECT_TRUE(got == a || got == b);
  EXPECT_EQ(LiveCount(), 2u);
}

TEST_F(SingletonTest, AfterItsObjectIsDestroyedTheAnswerIsNullAndNothingIsMade) {
  ServicesManager* made = ServicesManager::Instance();
  ASSERT_NE(made, nullptr);
  engine::SceneManager::UnloadAll();  // what quitting does
  EXPECT_EQ(ServicesManager::Instance(), nullptr);
  EXPECT_EQ(LiveCount(), 0u);
}

TEST_F(SingletonTest, DestroyingAnotherCopyIsNotTheEndOfTheRun) {
  ServicesManager* kept = ServicesManager::Instance();
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  stray->AddComponent<ServicesManager>();
  engine::GameObject::Destroy(stray);
  // The stray object is gone after a frame step, so the check comes after it.
  engine::FrameLoop::Step();
  EXPECT_EQ(ServicesManager::Instance(), kept);
}

}  // namespace
}  // namespace frameworktest
