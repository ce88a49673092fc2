#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/automation/UiStateSection.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Input.h"
#include "support/GameSceneFixture.h"
#include "support/Taps.h"
#include "ui/ArtController.h"
#include "ui/LeaderboardController.h"
#include "ui/TapGuard.h"
#include "ui/ToastController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;

// No two neighbours equal: the board is stuck.
const Picture kStuck = {{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};
const Picture kPairAtTheBottomLeft = {
    {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {3, 3, 1, 2, 1}};

// What a window losing focus or being minimised tells the game, as the platforms (and the
// script commands pause and resume) send it, in the real game scene.
class ApplicationPauseTest : public testsupport::GameSceneFixture {
 protected:
  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static ui::ArtController& Art() { return *dynamic_cast<ui::ArtController*>(UI().artTest()); }
  static ui::ToastController& Toast() { return *framework::Controllers::Get<ui::ToastController>(); }

  static engine::GameObject* PauseButton() { return UI().m_InGameUI->FindChild("Pause"); }

  // What the dump tells of the panels and screens that are open.
  static engine::Json Panels() {
    const engine::Json ui = app::UiStateSection::Build();
    engine::Json panels = engine::Json::object();
    for (const char* key :
         {"block", "pause", "target", "moreStars", "gameOver", "inGame", "confirmRestart", "lesson", "leaderboard"})
      panels[key] = ui[key];
    panels["video"] = engine::AdMediation::isRewardedVideoShowing();
    return panels;
  }

  // The player goes away until any move has settled.
  static void Leave() {
    engine::Lifecycle::SendApplicationPause(true);
    StepUntil([] { return Components::GameData.state != board::GameState::MOVE_DOWN; });
    engine::FrameLoop::StepFrames(2);
  }
  static void ComeBack() {
    engine::Lifecycle::SendApplicationPause(false);
    engine::FrameLoop::StepFrames(2);
  }

  static void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }

  // The stuck board goes to the end: the more-stars offer while a video can be shown,
  // else the game-over screen.
  static void EndTheGame() {
    SetBoard(kStuck);
    Spawn().CheckGameOverAfterShowGetTarget();
    engine::FrameLoop::Step();
  }

  static void WithoutVideos() {
    engine::AdSettings settings;
    settings.rewardedReady = false;
    settings.interstitialReady = false;
    engine::AdMediation::SetSettings(settings);
  }
};

TEST_F(ApplicationPauseTest, LeavingInPlayPausesTheGameAndOverAnOpenPanelOpensNothing) {
  // What opens while the player is away, besides what was open on leaving.
  const engine::Json kPause = {{"pause", true}, {"block", true}};
  const engine::Json kNothing = engine::Json::object();
  struct Case {
    const char* name;
    std::function<void()> setUp;
    engine::Json opens;
  };
  const Case cases[] = {
      {"a board at rest", [] {}, kPause},
      {"the hammer armed",
       [] {
         Components::GameData.star = 1000;
         UI().UpdateStar();
         Key("B");
         ASSERT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
       },
       kPause},
      // The panel waits for the move to settle: a move may end in a notice or the end
      // of the game, and nothing opens over those.
      {"a merge on its way",
       [] {
         SetBoard(kPairAtTheBottomLeft);
         TapCell(0, 0);
         ASSERT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
       },
       kPause},
      {"a merge on its way to the goal",
       [] {
         SetBoard(kPairAtTheBottomLeft);
         Components::GameData.targetNumber = 4;
         TapCell(0, 0);
         ASSERT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
       },
       {{"target", true}, {"block", true}}},
      {"the last merge of the game",
       [] {
         // The one pair merges into a 4 that nothing matches, and the tile dropped in
         // above it (1 to 3) meets only 4, 5 and 6.
         SetBoard({{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
         TapCell(3, 2);
         ASSERT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
       },
       {{"moreStars", true}, {"inGame", false}}},
      {"the pause panel", [] { testsupport::TapCentreOf(*PauseButton()); }, kNothing},
      {"the restart question",
       [] {
         Components::GameData.score = 12;
         testsupport::TapCentreOf(*PauseButton());
         engine::FrameLoop::Step();
         testsupport::TapCentreOf(*UI().m_Pause->FindChild("Card")->FindChild("Restart"));
         ASSERT_TRUE(UI().m_ConfirmRestart->activeSelf());
       },
       kNothing},
      {"the new-goal notice",
       [] {
         Hub().RaiseEvent(Events().GAME_GET_TARGET, framework::EventParam(nullptr, std::int32_t{8}));
         engine::FrameLoop::Step();
       },
       kNothing},
      {"the more-stars offer", [] { EndTheGame(); }, kNothing},
      {"the game-over screen",
       [] {
         WithoutVideos();
         EndTheGame();
       },
       kNothing},
      {"a rewarded video",
       [] {
         engine::AdMediation::ShowRewardedVideo([](bool) {});
         engine::FrameLoop::Step();
       },
       kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.setUp();
    engine::FrameLoop::Step();
    const engine::Json before = Panels();
    Leave();
    engine::Json expected = before;
    expected.update(c.opens);
    EXPECT_EQ(Panels(), expected);
    // Coming back leaves the game as the player left it, paused or not.
    ComeBack();
    EXPECT_EQ(Panels(), expected);
    if (c.opens != kPause) continue;
    testsupport::TapCentreOf(*UI().m_Pause->FindChild("Card")->FindChild("Resume"));
    EXPECT_EQ(Panels(), before) << "Resume does not close the panel";
  }
}

TEST_F(ApplicationPauseTest, TheLessonOfAFirstStartIsNotCoveredByThePausePanel) {
  TearDown();
  m_LessonSeen = false;
  SetUp();
  engine::FrameLoop::Step();
  const engine::Json before = Panels();
  ASSERT_EQ(before["lesson"], true);
  Leave();
  EXPECT_EQ(Panels(), before);
}

TEST_F(ApplicationPauseTest, EveryTimerThePlayerWatchesStandsStillWhileAwayAndGoesOnAfter) {
  // Each runs a quarter of a second, the player is away for ten, and on coming back the
  // timer has what was left of it.
  struct Case {
    const char* name;
    std::function<void()> start;
    std::function<bool()> runs;
    float seconds;
  };
  const Case cases[] = {
      {"a message", [] { Toast().Show("Copied"); }, [] { return Toast().isShown(); }, 2.0f},
      {"the more-stars offer", [] { EndTheGame(); }, [] { return Art().isGetStarShown(); },
       app::GameScene::boardData()->getMoreStarTimeCountDown},
      {"the game-over screen's deaf moment",
       [] {
         WithoutVideos();
         EndTheGame();
       },
       [] { return Art().m_GameOver->GetComponent<ui::TapGuard>()->isGuarding(); }, 0.4f},
      {"a rewarded video", [] { engine::AdMediation::ShowRewardedVideo([](bool) {}); },
       [] { return engine::AdMediation::isRewardedVideoShowing(); }, engine::AdMediation::settings().rewardedSeconds},
  };
  constexpr int kBefore = 15;
  constexpr int kAway = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.start();
    ASSERT_TRUE(c.runs());
    engine::FrameLoop::StepFrames(kBefore);
    engine::Lifecycle::SendApplicationPause(true);
    engine::FrameLoop::StepFrames(kAway);
    EXPECT_TRUE(c.runs()) << "it ran out while the player was away";
    engine::Lifecycle::SendApplicationPause(false);
    int frames = 0;
    while (c.runs() && frames < 1200) {
      engine::FrameLoop::Step();
      ++frames;
    }
    const int left = static_cast<int>(c.seconds * 60.0f + 0.5f) - kBefore;
    EXPECT_GE(frames, left - 2);
    EXPECT_LE(frames, left + 2);
  }
}

}  // namespace
