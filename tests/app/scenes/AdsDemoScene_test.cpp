/*
 * Drives the ads demo scene by tapping its buttons and reading the state of the ad layer after
 * each tap. It also checks that the ads manager outlives its scene: it stays on into the game, and
 * a second visit to the demo keeps the same one.
 */
#include "app/scenes/AdsDemoScene.h"

#include <gtest/gtest.h>

#include "engine/ads/AdMediation.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "framework/RunState.h"
#include "services/AdsManager.h"
#include "support/CanvasTaps.h"

namespace {

using engine::AdMediation;

class AdsDemoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    engine::Screen::SetSize(540, 960);
    engine::SceneManager::Register("start", [](engine::Scene&) {});
    engine::SceneManager::Register("game", [](engine::Scene&) { engine::GameObject::Create("Board"); });
    engine::SceneManager::Register("AdsDemo", app::BuildAdsDemoScene);
    // Build indices follow the order of registration from 0, so 2 is AdsDemo; a scene registered
    // ahead of it would shift the number.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(2));
    engine::FrameLoop::StepFrames(2);
  }
  void TearDown() override { framework::RunState::Reset(); }
};

TEST_F(AdsDemoSceneTest, ButtonsDriveTheAdPackage) {
  ASSERT_NE(services::AdsManager::Ins, nullptr);
  EXPECT_TRUE(AdMediation::isBannerShowing());
  ASSERT_TRUE(testsupport::TapOnCanvas("HideBannerButton"));
  EXPECT_FALSE(AdMediation::isBannerShowing());
  ASSERT_TRUE(testsupport::TapOnCanvas("BannerButton"));
  EXPECT_TRUE(AdMediation::isBannerShowing());

  ASSERT_TRUE(testsupport::TapOnCanvas("InterstitialButton"));
  EXPECT_TRUE(AdMediation::isInterstitialShowing());
  // The full-screen ad is closed and given two frames to go before the next button is tapped.
  AdMediation::CloseInterstitial();
  engine::FrameLoop::StepFrames(2);

  ASSERT_TRUE(testsupport::TapOnCanvas("VideoButton"));
  EXPECT_TRUE(AdMediation::isRewardedVideoShowing());
  AdMediation::CloseRewardedVideo();
  engine::FrameLoop::StepFrames(2);

  ASSERT_TRUE(testsupport::TapOnCanvas("PlayButton"));
  // The tap only asks for the game scene; a frame has to pass before it is the active one.
  engine::FrameLoop::Step();
  EXPECT_EQ(engine::SceneManager::ActiveScene().name(), "game");
  // The manager and its banner stay with the player into the game.
  EXPECT_NE(services::AdsManager::Ins, nullptr);
  EXPECT_TRUE(AdMediation::isBannerShowing());
}

TEST_F(AdsDemoSceneTest, ASecondVisitKeepsTheFirstManager) {
  const services::AdsManager* first = services::AdsManager::Ins;
  engine::SceneManager::LoadScene("AdsDemo");
  engine::FrameLoop::StepFrames(2);
  // Comparing addresses shows that the second load neither replaced the manager nor cleared Ins.
  EXPECT_EQ(services::AdsManager::Ins, first);
  // The tapped button belongs to the newly built scene, so it must work with the manager kept from
  // the first visit.
  ASSERT_TRUE(testsupport::TapOnCanvas("InterstitialButton"));
  EXPECT_TRUE(AdMediation::isInterstitialShowing());
}

}  // namespace
