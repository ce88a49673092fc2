/*
 * Checks how the camera helper measures a camera and when it gives one up. Sizes of the main
 * camera are taken once, in SetMainCam, and then stay put, while GetCamHeight and GetCamWidth work
 * from the screen as it is at the call. The fixture resets the shared run state around each test
 * and puts the screen back to 540 by 960, since the screen size outlives a test.
 */
#include "framework/CameraHelper.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "framework/RunState.h"

namespace frameworktest {
namespace {

using framework::CameraHelper;

class CameraHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { framework::RunState::Reset(); }
  void TearDown() override {
    framework::RunState::Reset();
    engine::Screen::SetSize(540, 960);
  }
};

TEST_F(CameraHelperTest, SizesComeFromTheCameraWhenSetAndAreNotFollowedAfterwards) {
  engine::Screen::SetSize(500, 1000);
  auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  cam->SetBaseOrthographicSize(5);
  cam->SetFitAspect(0.5f);
  CameraHelper::SetMainCam(cam);
  EXPECT_EQ(CameraHelper::MainCam(), cam);
  EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfHeight(), 5);
  EXPECT_FLOAT_EQ(CameraHelper::MainCamHeight(), 10);
  EXPECT_FLOAT_EQ(CameraHelper::MainCamHalfWidth(), 2.5f);
  EXPECT_FLOAT_EQ(CameraHelper::MainCamWidth(), 5);

  engine::Screen::SetSize(250, 1000);  // narrower: the camera widens its view height
  // The aspect is now 0.25, half of the fitted 0.5, so the height doubles from 10 to 20 and the
  // width stays 20 * 0.25 = 5.
  EXPECT_FLOAT_EQ(CameraHelper::GetCamHeight(*cam), 20);
  EXPECT_FLOAT_EQ(CameraHelper::GetCamWidth(*cam), 5);
  EXPECT_FLOAT_EQ(CameraHelper::MainCamHeight(), 10) << "kept from SetMainCam";
}

TEST_F(CameraHelperTest, DestroyedCameraIsNoLongerHandedOut) {
  engine::GameObject* holder = engine::GameObject::Create("Camera");
  CameraHelper::SetMainCam(holder->AddComponent<engine::Camera>());
  engine::GameObject::Destroy(holder);
  // A whole frame runs before the check, so null is promised from the next frame on, not straight
  // after Destroy.
  engine::FrameLoop::Step();
  EXPECT_EQ(CameraHelper::MainCam(), nullptr);

  CameraHelper::SetMainCam(nullptr);
  EXPECT_EQ(CameraHelper::MainCamHeight(), 0.0f);
  EXPECT_EQ(CameraHelper::MainCamWidth(), 0.0f);
}

}  // namespace
}  // namespace frameworktest
