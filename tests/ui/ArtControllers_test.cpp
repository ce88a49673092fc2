/*
 * Plays the more-stars offer and the game-over screen in both looks of the interface, by raising
 * game events and then checking which objects show, what the labels say and which events followed.
 * GAME_OVER opens either the offer or the game-over screen; accepting the offer or letting its
 * countdown run out leads on to the game-over screen. BothArtsTest loads the variant named by its
 * parameter before each test, and IsNew picks the expectations that differ.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "ui/ArtNewController.h"
#include "ui/ArtOldController.h"
#include "ui/UISceneFixture.h"

namespace uitest {
namespace {

using Art = app::GameInterface::Art;

// The behaviour both art variants share, run against each.
class BothArtsTest : public UISceneFixture, public ::testing::WithParamInterface<Art> {
 protected:
  void SetUp() override {
    UISceneFixture::SetUp();
    Load(GetParam());
  }
  bool IsNew() const { return GetParam() == Art::New; }
  void OpenOffer() {
    // In the editor GAME_OVER opens the offer; tests that raise it without this call expect the
    // game-over screen at once.
    engine::Application::SetEditor(true);
    Raise(m_Events.GAME_OVER);
  }
};

INSTANTIATE_TEST_SUITE_P(Variants, BothArtsTest, ::testing::Values(Art::New, Art::Old),
                         [](const auto& info) { return info.param == Art::New ? "New" : "Old"; });

TEST_P(BothArtsTest, OfferTextIsTheAward) {
  framework::Components::Temp.starAdd = 3;
  OpenOffer();
  EXPECT_EQ(art().m_TextGetStar->text(), IsNew() ? "3" : "+3");
}

TEST_P(BothArtsTest, CountdownEmptiesLinearlyAndDeclinesOnceWhenItRunsOut) {
  OpenOffer();
  EXPECT_EQ(art().m_CountDown->fillAmount(), 1.0f);
  const float dt = 1.0f / 60.0f;
  // The test's own copy of the countdown, lowered by the dt each frame is given, so the bar should
  // stand at t over the full time: 0.8 after 60 of 300 frames.
  float t = m_BoardData.getMoreStarTimeCountDown;
  int frames = 0;
  while (t > 0.0f) {
    ASSERT_EQ(Raised("UI_MORE_STAR_NO"), 0) << "frame " << frames;
    ASSERT_TRUE(On(art().m_GetMoreStar));
    engine::FrameLoop::Step(dt);
    t -= dt;
    ++frames;
    if (t > 0.0f) {
      EXPECT_NEAR(art().m_CountDown->fillAmount(), t / m_BoardData.getMoreStarTimeCountDown, 1e-5f);
    }
  }
  // Five seconds at 60 frames a second; repeated subtraction of dt can round to one frame more or
  // less.
  EXPECT_NEAR(frames, 300, 1);
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 1);
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_TRUE(On(art().m_GameOver));
  EXPECT_FALSE(art().isCountingDown());
  // Two more seconds, in which a countdown still running would decline a second time.
  engine::FrameLoop::StepFrames(120);
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 1);
}

TEST_P(BothArtsTest, AcceptingStopsTheCountdown) {
  OpenOffer();
  engine::FrameLoop::StepFrames(120);
  const float left = art().m_CountDown->fillAmount();
  Raise(m_Events.UI_MORE_STAR_YES);
  // With 120 of about 300 frames gone, 600 more would run the countdown out if accepting had not
  // stopped it.
  engine::FrameLoop::StepFrames(600);
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 0);
  EXPECT_EQ(art().m_CountDown->fillAmount(), left);
  EXPECT_TRUE(On(art().m_GameOver));
}

TEST_P(BothArtsTest, CountdownOfNoTimeClosesTheOfferAsItOpens) {
  // Set after the scene is loaded, so the time has to be read when the offer opens. The test steps
  // no frame: opening and declining both happen within the event.
  m_BoardData.getMoreStarTimeCountDown = 0.0f;
  OpenOffer();
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 1);
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_TRUE(On(art().m_GameOver));
  if (IsNew()) {
    EXPECT_FALSE(static_cast<ui::ArtNewController&>(art()).isStarRocking());
  }
}

TEST_P(BothArtsTest, OfferKeepsOrHidesTheBoard) {
  OpenOffer();
  // The new art gives the offer the whole screen; the old one opens it over the board.
  EXPECT_EQ(On(m_BoardPlay), !IsNew());
  EXPECT_EQ(On(ui().m_InGameUI), !IsNew());
  EXPECT_EQ(On(ui().m_Block), !IsNew());
  Raise(m_Events.UI_MORE_STAR_NO);
  EXPECT_FALSE(On(art().m_GetMoreStar));
}

TEST_P(BothArtsTest, GameOverShowsTheLiveBoardOrItsStillCopy) {
  Raise(m_Events.GAME_OVER);
  EXPECT_TRUE(On(art().m_GameOver));
  EXPECT_FALSE(On(ui().m_InGameUI));
  EXPECT_EQ(On(m_BoardPlay), IsNew());
  EXPECT_EQ(On(ui().m_PlayAreaUI), IsNew());
  EXPECT_EQ(On(ui().m_BoardView), !IsNew());
  EXPECT_EQ(On(ui().m_BoardUI), !IsNew());
  EXPECT_EQ(On(ui().m_Block), !IsNew());
}

TEST_P(BothArtsTest, OnlyTheDecorationOfTheResultShows) {
  for (const bool isNewBest : {true, false}) {
    // Clears the screen of the pass before, so a decoration left on from a new best would show up
    // in the second pass.
    art().HideGameOver();
    framework::Components::GameData.isNewBest = isNewBest;
    art().ShowGameOver();
    const engine::GameObject* best = nullptr;
    const engine::GameObject* normal = nullptr;
    if (IsNew()) {
      best = static_cast<ui::ArtNewController&>(art()).m_BestLabel;
      normal = static_cast<ui::ArtNewController&>(art()).m_NormalLabel;
    } else {
      best = static_cast<ui::ArtOldController&>(art()).m_NewBestGameOver;
      normal = static_cast<ui::ArtOldController&>(art()).m_NormalGameOver;
    }
    EXPECT_EQ(On(best), isNewBest);
    EXPECT_EQ(On(normal), !isNewBest);
  }
}

TEST_P(BothArtsTest, GameOverWritesTheFinalBoardsNumbers) {
  framework::Components::GameBoard.maxNumber = 9;
  framework::Components::GameData.bestNumber = 12;
  art().ShowGameOver();
  if (IsNew()) {
    auto& artNew = static_cast<ui::ArtNewController&>(art());
    EXPECT_EQ(artNew.m_Score->text(), "9");
    EXPECT_EQ(artNew.m_Best->text(), "12");
  } else {
    EXPECT_EQ(static_cast<ui::ArtOldController&>(art()).m_TextNumberGameOver->text(), "9");
  }
}

TEST_P(BothArtsTest, HidingTheGameOverEndsInPlay) {
  Raise(m_Events.GAME_OVER);
  art().HideGameOver();
  EXPECT_FALSE(On(art().m_GameOver));
  EXPECT_FALSE(On(ui().m_BoardView));
  EXPECT_FALSE(On(ui().m_BoardUI));
  EXPECT_FALSE(On(ui().m_Block));
  EXPECT_TRUE(On(m_BoardPlay));
  EXPECT_TRUE(On(ui().m_PlayAreaUI));
  EXPECT_TRUE(On(ui().m_InGameUI));
}

TEST_P(BothArtsTest, RestartButtonOfTheGameOverScreenStartsANewGame) {
  Raise(m_Events.GAME_OVER);
  // The game-over screen is deaf to taps for its first 0.4 seconds, 24 frames, so 30 let the tap
  // through.
  engine::FrameLoop::StepFrames(30);
  TapAt(*Find(art().m_GameOver, "Restart"));
  EXPECT_EQ(Raised("GAME_RESTART"), 1);
  EXPECT_FALSE(On(art().m_GameOver));
  EXPECT_FALSE(On(ui().m_Block));
  EXPECT_TRUE(On(ui().m_InGameUI));
  EXPECT_TRUE(On(m_BoardPlay));
}

class ArtNewTest : public UISceneFixture {
 protected:
  ui::ArtNewController& artNew() { return static_cast<ui::ArtNewController&>(art()); }
};

TEST_F(ArtNewTest, StarRocksBetweenTheConfiguredAnglesWhileTheOfferIsOpen) {
  Load(Art::New);
  engine::Application::SetEditor(true);
  Raise(m_Events.GAME_OVER);
  ASSERT_TRUE(artNew().isStarRocking());
  const auto signedZ = [this] {
    // Euler angles here run from 0 to 360, so a tilt of -8 degrees reads as 352 and is brought
    // back by subtracting 360.
    const float z = artNew().m_StarTrans->eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  };
  EXPECT_NEAR(signedZ(), 8.0f, 1e-3f);
  float low = 0.0f;
  float high = 0.0f;
  // Two seconds have to hold a full swing to both sides; the half degree allowed below covers
  // frames that fall just short of the turning points.
  for (int i = 0; i < 120; ++i) {
    engine::FrameLoop::Step();
    low = std::min(low, signedZ());
    high = std::max(high, signedZ());
  }
  EXPECT_NEAR(low, -8.0f, 0.5f);
  EXPECT_NEAR(high, 8.0f, 0.5f);

  Raise(m_Events.UI_MORE_STAR_NO);
  EXPECT_FALSE(artNew().isStarRocking());
}

}  // namespace
}  // namespace uitest
