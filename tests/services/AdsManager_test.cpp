/*
 * Drives AdsManager through scene loads and hand-stepped frames, and checks what AdMediation shows
 * and what engine::Debug logs. The fixture registers two scenes that each build a camera and an
 * AdsManager, so that a scene change brings in a second manager. StartWith puts the ad settings in
 * place and then loads the first scene; the tests reach the manager through AdsManager::Ins from
 * there on.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "framework/RunState.h"

namespace {

using engine::AdMediation;
using engine::AdSettings;
using engine::FrameLoop;
using engine::GameObject;
using services::AdsManager;

void BuildSceneWithAdsManager(engine::Scene&) {
  GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  GameObject::Create("AdsManager")->AddComponent<AdsManager>();
}

class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    engine::SceneManager::Register("Start", BuildSceneWithAdsManager);
    engine::SceneManager::Register("Game", BuildSceneWithAdsManager);
  }
  void TearDown() override { framework::RunState::Reset(); }

  void StartWith(const AdSettings& settings) {
    // The settings go in before the scene loads, so that they already hold when the manager starts
    // the package.
    AdMediation::SetSettings(settings);
    engine::SceneManager::LoadSceneNow(0);
  }
};

TEST_F(AdsManagerTest, StartsThePackageAndShowsTheBannerOnceReady) {
  // Consent is set to true beforehand so that the false expected below must come from the
  // manager's start.
  AdMediation::SetUserConsent(true);
  AdSettings settings;
  settings.bannerReadySeconds = 0.5f;
  StartWith(settings);
  ASSERT_NE(AdsManager::Ins, nullptr);
  EXPECT_TRUE(AdMediation::isInitialized());
  EXPECT_FALSE(AdMediation::userConsent());
  // The banner is due after 0.5 s. With frames of 1/60 s, for example, 20 of them make 0.33 s and
  // 40 make 0.67 s, so the two checks lie on either side of it.
  FrameLoop::StepFrames(20);
  EXPECT_FALSE(AdMediation::isBannerShowing());
  FrameLoop::StepFrames(20);
  EXPECT_TRUE(AdMediation::isBannerShowing());
}

TEST_F(AdsManagerTest, ALaterManagerRemovesItselfAndTheFirstKeepsItsBanner) {
  StartWith({});
  FrameLoop::StepFrames(2);
  AdsManager* const first = AdsManager::Ins;
  ASSERT_TRUE(AdMediation::isBannerShowing());
  engine::SceneManager::LoadScene("Game");
  FrameLoop::StepFrames(3);
  EXPECT_EQ(AdsManager::Ins, first);
  // Both scenes build a manager, so finding just the first one shows that it outlived its own
  // scene and that the second is gone.
  std::vector<AdsManager*> managers;
  engine::SceneManager::FindObjectsOfType(managers);
  EXPECT_EQ(managers, std::vector<AdsManager*>{first});
  EXPECT_TRUE(AdMediation::isBannerShowing());

  AdsManager::Ins->HideBanner();
  EXPECT_FALSE(AdMediation::isBannerShowing());
  AdsManager::Ins->ShowBanner();
  EXPECT_TRUE(AdMediation::isBannerShowing());
}

TEST_F(AdsManagerTest, ReportsTheEndOfEachAdOnlyInDebugMode) {
  const struct {
    bool debug;
    bool closeVideoEarly;
    std::vector<std::string> log;
  } cases[] = {
      {false, false, {}},
      {false, true, {}},
      {true, false, {"Interstitial closed -> Resume Game ", "Completed True"}},
      {true, true, {"Interstitial closed -> Resume Game ", "Completed False"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.debug ? "debug" : "quiet") + (c.closeVideoEarly ? ", closed early" : ""));
    // Each case is a new run inside one test, so the state is reset and the scene registered again
    // before StartWith loads it.
    framework::RunState::Reset();
    engine::SceneManager::Register("Start", BuildSceneWithAdsManager);
    AdSettings settings;
    settings.debug = c.debug;
    StartWith(settings);
    FrameLoop::StepFrames(2);
    // Lines logged while starting are cleared, so the history compared below holds only what the
    // two ads report.
    engine::Debug::ClearHistory();

    AdsManager::Ins->Full();
    FrameLoop::Step();
    ASSERT_TRUE(AdMediation::isInterstitialShowing());
    AdMediation::CloseInterstitial();
    FrameLoop::StepFrames(2);
    // Taken now because the end of the video puts its own text in place of this one.
    const std::string afterInterstitial = AdMediation::onScreenText();

    AdsManager::Ins->Video();
    ASSERT_TRUE(AdMediation::isRewardedVideoShowing());
    // A video that is not closed here runs out by itself within the 200 frames below, which gives
    // "Completed True"; closing it after 30 frames gives "Completed False".
    if (c.closeVideoEarly) {
      FrameLoop::StepFrames(30);
      AdMediation::CloseRewardedVideo();
    }
    FrameLoop::StepFrames(200);
    EXPECT_EQ(engine::Debug::History(), c.log);
    // The quiet cases have an empty log, so indexing it is valid only in this branch.
    if (c.debug) {
      EXPECT_EQ(afterInterstitial, c.log[0]);
      EXPECT_EQ(AdMediation::onScreenText(), c.log[1]);
    } else {
      EXPECT_EQ(AdMediation::onScreenText(), "");
    }
  }
}

TEST_F(AdsManagerTest, DoesNothingWhenNoAdIsReady) {
  AdSettings settings;
  settings.bannerReadySeconds = -1.0f;
  settings.interstitialReady = false;
  settings.rewardedReady = false;
  // Debug mode is on so that the end of an ad would be logged; without it the empty history below
  // would prove nothing.
  settings.debug = true;
  StartWith(settings);
  FrameLoop::StepFrames(10);
  AdsManager::Ins->ShowBanner();
  AdsManager::Ins->Full();
  AdsManager::Ins->Video();
  FrameLoop::StepFrames(200);
  EXPECT_FALSE(AdMediation::isBannerShowing());
  EXPECT_FALSE(AdMediation::isInterstitialShowing());
  EXPECT_FALSE(AdMediation::isRewardedVideoShowing());
  EXPECT_TRUE(engine::Debug::History().empty());
}

}  // namespace
