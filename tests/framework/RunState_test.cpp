/*
 * Checks that RunState::Reset clears what outlives a scene. One test puts values other than the
 * defaults into the singleton, the controller registry, the camera helper, the update step and the
 * component stores, resets, and reads them back. The fixture also resets before and after the
 * test, so nothing passes between tests.
 */
#include "framework/RunState.h"

#include <gtest/gtest.h>

#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/CameraHelper.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/Singleton.h"

namespace frameworktest {

// A singleton the framework knows nothing about, as the services manager is one of a
// layer above it.
class RunKeeper : public framework::Singleton<RunKeeper> {};

namespace {

struct Registered {
  int value = 0;
};

class RunStateTest : public ::testing::Test {
 protected:
  void SetUp() override { framework::RunState::Reset(); }
  void TearDown() override { framework::RunState::Reset(); }
};

// What one run leaves in every part that outlives a scene, and what the next run finds.
TEST_F(RunStateTest, ResetLeavesWhatAFreshStartFinds) {
  using framework::Components;
  engine::SceneManager::Register("run", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  RunKeeper* first = RunKeeper::Instance();
  ASSERT_NE(first, nullptr);
  // The id is copied now because the pointer must not be followed after the reset. Ids are
  // compared rather than addresses, since a new object could be given the old address.
  const std::int32_t firstId = first->GetInstanceID();
  Registered record;
  framework::Controllers::Add<Registered>(&record);
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  camera->SetBaseOrthographicSize(5);
  framework::CameraHelper::SetMainCam(camera);
  framework::EventController::SetUpdateStep(40);
  Components::MapTile.AddNew(7)->number = 3;
  Components::GameBoard.size = 5;
  Components::GameData.score = 120;
  Components::Temp.starAdd = 2;

  framework::RunState::Reset();

  RunKeeper* next = RunKeeper::Instance();
  ASSERT_NE(next, nullptr) << "the singleton's object went with the engine, yet a new run makes a new one";
  EXPECT_NE(next->GetInstanceID(), firstId);
  // The registered struct is a local that is still alive here, so the null answer shows that the
  // registry itself was emptied.
  EXPECT_EQ(framework::Controllers::Get<Registered>(), nullptr);
  EXPECT_EQ(framework::CameraHelper::MainCamHeight(), 0.0f);
  EXPECT_EQ(framework::EventController::UpdateStep(), 0);
  EXPECT_EQ(Components::MapTile.Count(), 0u);
  EXPECT_EQ(Components::GameBoard.size, 0);
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(Components::Temp.starAdd, 0);
}

}  // namespace
}  // namespace frameworktest
