/*
 * Tests how the UI and art controllers answer the game's events: which panels open and close, what
 * the labels say, and when the skill buttons can be used. UISceneFixture loads the interface
 * around a plain board object, so tests raise events by hand or tap elements, then look at active
 * objects and at the counts kept in m_Raised. SetUp starts each test on desktop, outside the
 * editor and with no ads ready. Tests that need the offer of more stars therefore turn on the
 * editor flag or the ads after that.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/loop/FrameLoop.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/TextLabel.h"
#include "ui/UISceneFixture.h"

namespace uitest {
namespace {

using Art = app::GameInterface::Art;

class UIControllerTest : public UISceneFixture {};

TEST_F(UIControllerTest, StartShowsPlayWithEveryPanelClosed) {
  // The count is set before Load, whose GAME_INIT fills the label. The 5 further down is the break
  // cost that SetUp puts in the board data.
  framework::Components::GameData.star = 12;
  Load(Art::New);
  EXPECT_TRUE(On(ui().m_InGameUI));
  EXPECT_TRUE(On(ui().m_PlayAreaUI));
  EXPECT_TRUE(On(ui().m_BoardPlay));
  for (const engine::GameObject* closed : {ui().m_Block, ui().m_Pause, ui().m_GetTarget, ui().m_BoardView,
                                           ui().m_BoardUI, art().m_GameOver, art().m_GetMoreStar})
    EXPECT_FALSE(On(closed)) << closed->name();
  EXPECT_EQ(ui().m_TextStar->text(), "12");
  EXPECT_EQ(ui().m_SkillBreakValue->text(), "5");
}

TEST_F(UIControllerTest, PauseButtonOpensThePanelOverTheBoardAndResumeClosesIt) {
  Load(Art::New);
  // This first tap proves that the board takes taps at all; otherwise the unchanged count under
  // the overlay would mean nothing.
  TapAt(*ui().m_PlayAreaUI);
  EXPECT_EQ(Raised("PLAY_CLICK"), 1);

  TapAt(*Find(ui().m_InGameUI, "Pause"));
  EXPECT_EQ(Raised("UI_PAUSE"), 1);
  EXPECT_TRUE(On(ui().m_Pause));
  EXPECT_TRUE(On(ui().m_Block));
  // The overlay takes the taps that would reach the board beside the panel.
  TapAt(*Find(ui().m_PlayAreaUI, "PlayArea"), 0.02f, 0.5f);
  EXPECT_EQ(Raised("PLAY_CLICK"), 1);

  TapAt(*Find(ui().m_Pause, "Resume"));
  EXPECT_FALSE(On(ui().m_Pause));
  EXPECT_FALSE(On(ui().m_Block));
  TapAt(*ui().m_PlayAreaUI);
  EXPECT_EQ(Raised("PLAY_CLICK"), 2);
}

TEST_F(UIControllerTest, RestartFromThePauseClosesOnlyThePause) {
  Load(Art::New);
  // The game-over screen is opened behind the pause on purpose. A restart sent by the pause button
  // must leave it open, which tells this path from a restart by another sender.
  art().ShowGameOver();
  ui().ShowPause();
  engine::FrameLoop::Step();
  TapAt(*ui().m_ButtonRestartAtPause);
  EXPECT_EQ(Raised("GAME_RESTART"), 1);
  EXPECT_FALSE(On(ui().m_Pause));
  EXPECT_FALSE(On(ui().m_Block));
  EXPECT_TRUE(On(art().m_GameOver));
}

TEST_F(UIControllerTest, ANewGameRaisedDirectlyClosesTheOfferAndItsCountdown) {
  Load(Art::New);
  // The editor flag stands in for a ready video, so GAME_OVER brings the offer and starts its
  // countdown.
  engine::Application::SetEditor(true);
  Raise(m_Events.GAME_OVER);
  ASSERT_TRUE(On(art().m_GetMoreStar));
  Raise(m_Events.GAME_RESTART);
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_FALSE(On(art().m_GameOver));
  // A countdown left running would end within these frames, raise UI_MORE_STAR_NO and bring up the
  // game-over screen over the new game.
  engine::FrameLoop::StepFrames(400);
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 0);
  EXPECT_FALSE(On(art().m_GameOver));
}

TEST_F(UIControllerTest, RestartTellsThePauseButtonFromAnyOtherSender) {
  Load(Art::New);
  // The answer depends on which object sent the event. The game-over screen's own Restart and a
  // missing sender both count as not the pause.
  EXPECT_TRUE(ui().IsSendFromPauseRestart(ui().m_ButtonRestartAtPause));
  EXPECT_FALSE(ui().IsSendFromPauseRestart(Find(art().m_GameOver, "Restart")));
  EXPECT_FALSE(ui().IsSendFromPauseRestart(nullptr));
}

TEST_F(UIControllerTest, TargetNoticeNamesTheNumberMadeAndTheNextGoalInGold) {
  Load(Art::New);
  // The payload travels in a std::any, which gives a value back only as the exact type put in, so
  // the integer type is spelled out.
  Raise(m_Events.GAME_GET_TARGET, std::int32_t{7});
  EXPECT_TRUE(On(ui().m_GetTarget));
  EXPECT_TRUE(On(ui().m_Block));
  EXPECT_EQ(ui().m_TextTarget->text(), "7");
  EXPECT_EQ(ui().m_TextNextTarget->text(), "You made 7\nNow <color=#FCC113>8</color> is your new goal!");
  const auto& lines = ui().m_TextNextTarget->lines();
  ASSERT_EQ(lines.size(), 2u);
  // The colour tag splits the second line into three runs: the text before the number, the 8
  // itself and the text after it. Only the middle one may carry the colour, and the tag must not
  // show up as text.
  ASSERT_EQ(lines[0].runs.size(), 1u);
  EXPECT_EQ(lines[0].runs[0].text, "You made 7");
  ASSERT_EQ(lines[1].runs.size(), 3u);
  EXPECT_EQ(lines[1].runs[1].text, "8");
  EXPECT_TRUE(lines[1].runs[1].coloured);
  EXPECT_EQ(lines[1].runs[1].color, engine::Color::FromRgb(0xFCC113));
  EXPECT_FALSE(lines[1].runs[0].coloured);
  EXPECT_TRUE(ui().m_CongratParticle->isPlaying());

  // Raise runs no frame by itself, unlike TapAt, so one is stepped before the new panel is tapped.
  engine::FrameLoop::Step();
  TapAt(*Find(ui().m_GetTarget, "Ok"));
  EXPECT_EQ(Raised("UI_NEW_TARGET_OK"), 1);
  EXPECT_FALSE(On(ui().m_GetTarget));
  EXPECT_FALSE(On(ui().m_Block));
  EXPECT_FALSE(ui().m_CongratParticle->isPlaying());
}

TEST_F(UIControllerTest, GameOverWithoutAVideoGoesStraightToTheGameOverScreen) {
  Load(Art::New);
  framework::Components::GameData.star = 40;
  // With neither a video nor the editor flag there is nothing to offer, so the offer and its
  // countdown are skipped. The label must still pick up the 40 set after Load.
  Raise(m_Events.GAME_OVER);
  EXPECT_EQ(ui().m_TextStar->text(), "40");
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_TRUE(On(art().m_GameOver));
  EXPECT_FALSE(art().isCountingDown());
}

TEST_F(UIControllerTest, GameOverOffersMoreStarsWhenAVideoCanBeShown) {
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor" : "video ready");
    // Running the fixture by hand gives each round a new scene. The counts in m_Raised are not
    // cleared by it and run on from round to round.
    TearDown();
    SetUp();
    Load(Art::New);
    // Exactly one of the two conditions holds in each round, so each has to be enough alone. Both
    // are set after SetUp, which turns them off.
    engine::Application::SetEditor(editor);
    SetAdsReady(!editor);
    Raise(m_Events.GAME_OVER);
    EXPECT_TRUE(On(art().m_GetMoreStar));
    EXPECT_FALSE(On(art().m_GameOver));
    EXPECT_TRUE(art().isCountingDown());
  }
}

TEST_F(UIControllerTest, AcceptingTheOfferOffAndroidShowsTheGameOverAtOnce) {
  Load(Art::New);
  engine::Application::SetEditor(true);
  Raise(m_Events.GAME_OVER);
  engine::FrameLoop::Step();
  TapAt(*Find(art().m_GetMoreStar, "Yes"));
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_TRUE(On(art().m_GameOver));
  EXPECT_FALSE(art().isCountingDown());
  // Accepting must also stop the countdown, or it would later answer No on the player's behalf.
  engine::FrameLoop::StepFrames(400);
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 0);
}

TEST_F(UIControllerTest, AcceptingOnAndroidWithNoVideoReadyStillEndsOnTheGameOverScreen) {
  Load(Art::Old);
  // The editor flag brings the offer although no video is ready. On Android accepting then finds
  // nothing to play, and the player must not be left without a screen.
  engine::Application::SetEditor(true);
  engine::Application::SetPlatform(engine::Application::Platform::Android);
  Raise(m_Events.GAME_OVER);
  Raise(m_Events.UI_MORE_STAR_YES);
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_TRUE(On(art().m_GameOver));
}

TEST_F(UIControllerTest, DecliningTheOfferShowsTheGameOverScreen) {
  Load(Art::New);
  engine::Application::SetEditor(true);
  Raise(m_Events.GAME_OVER);
  engine::FrameLoop::Step();
  TapAt(*Find(art().m_GetMoreStar, "No"));
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 1);
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_TRUE(On(art().m_GameOver));
  // The count stays at 1: the stopped countdown must not decline a second time.
  engine::FrameLoop::StepFrames(400);
  EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 1);
}

TEST_F(UIControllerTest, VideoAnswerShowsTheGameOverScreenWhetherWatchedOrNot) {
  Load(Art::New);
  // The count changes after Load without a refresh, so the label can only reach 9 through the
  // callback.
  framework::Components::GameData.star = 9;
  ui().CallBackMoreStar(true);
  EXPECT_TRUE(On(art().m_GameOver));
  EXPECT_EQ(ui().m_TextStar->text(), "9");

  // A video closed early gives nothing, so the label is not refreshed.
  art().HideGameOver();
  framework::Components::GameData.star = 4;
  ui().CallBackMoreStar(false);
  EXPECT_TRUE(On(art().m_GameOver));
  EXPECT_EQ(ui().m_TextStar->text(), "9");
}

TEST_F(UIControllerTest, BreakButtonNeedsTheStarsItCosts) {
  Load(Art::New);
  struct Case {
    std::int32_t star;
    bool usable;
  };
  // The cost is 5, so 4 and 5 lie on either side of the limit. A button that cannot be used is
  // also drawn at half alpha.
  for (const Case c : {Case{4, false}, Case{5, true}, Case{0, false}, Case{50, true}}) {
    framework::Components::GameData.star = c.star;
    ui().UpdateStar();
    EXPECT_EQ(ui().m_TextStar->text(), std::to_string(c.star));
    EXPECT_EQ(ui().m_BtnSkillBreak->interactable(), c.usable) << c.star;
    EXPECT_EQ(Alpha(ui().m_BtnSkillBreak), c.usable ? 1.0f : 0.5f) << c.star;
  }
}

TEST_F(UIControllerTest, UndoButtonNeedsAStepAndAVideo) {
  Load(Art::New);
  struct Case {
    bool video;
    bool editor;
    std::int32_t steps;
    bool usable;
  };
  // The button needs at least one step to undo and, besides that, a ready video or the editor
  // flag. Neither half is enough without the other.
  for (const Case c : {Case{true, false, 1, true}, Case{true, false, 0, false}, Case{false, false, 1, false},
                       Case{false, true, 1, true}, Case{false, true, 0, false}, Case{false, false, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "video " << c.video << " editor " << c.editor << " steps " << c.steps);
    SetAdsReady(c.video);
    engine::Application::SetEditor(c.editor);
    framework::Components::GameBoard.undoCount = c.steps;
    ui().UpdateUndo();
    EXPECT_EQ(ui().m_BtnSkillUndo->interactable(), c.usable);
    EXPECT_EQ(Alpha(ui().m_BtnSkillUndo), c.usable ? 1.0f : 0.5f);
  }
}

TEST_F(UIControllerTest, OnAndroidTheInterstitialComesBeforeThePause) {
  Load(Art::New);
  SetAdsReady(true);
  engine::Application::SetPlatform(engine::Application::Platform::Android);
  Raise(m_Events.UI_PAUSE);
  EXPECT_TRUE(engine::AdMediation::isInterstitialShowing());
  EXPECT_FALSE(On(ui().m_Pause));
  // The pause waits for the ad to close, and the two frames give the closing time to reach the UI
  // controller.
  engine::AdMediation::CloseInterstitial();
  engine::FrameLoop::StepFrames(2);
  EXPECT_TRUE(On(ui().m_Pause));
  EXPECT_TRUE(On(ui().m_Block));
}

TEST_F(UIControllerTest, OffAndroidThePauseOpensAtOnceEvenWithAnAdReady) {
  Load(Art::New);
  SetAdsReady(true);
  // The platform is still desktop from SetUp, so a ready interstitial must be left alone.
  Raise(m_Events.UI_PAUSE);
  EXPECT_FALSE(engine::AdMediation::isInterstitialShowing());
  EXPECT_TRUE(On(ui().m_Pause));
}

TEST_F(UIControllerTest, OnAndroidAcceptingPlaysTheVideoThenShowsTheGameOver) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    TearDown();
    SetUp();
    Load(Art::New);
    SetAdsReady(true);
    engine::Application::SetPlatform(engine::Application::Platform::Android);
    Raise(m_Events.GAME_OVER);
    ASSERT_TRUE(On(art().m_GetMoreStar));
    // GAME_OVER has already written 0 to the label. Changing the count only now shows whether the
    // video's end refreshes it: 6 after watching, still 0 after closing early.
    framework::Components::GameData.star = 6;
    Raise(m_Events.UI_MORE_STAR_YES);
    EXPECT_FALSE(On(art().m_GetMoreStar));
    EXPECT_TRUE(engine::AdMediation::isRewardedVideoShowing());
    EXPECT_FALSE(On(art().m_GameOver));
    if (!watched) engine::AdMediation::CloseRewardedVideo();
    // The fixture's videos last one second, and these frames are enough for one to play out. In
    // the other round the video is already closed and only its answer is awaited.
    engine::FrameLoop::StepFrames(90);
    EXPECT_FALSE(engine::AdMediation::isRewardedVideoShowing());
    EXPECT_TRUE(On(art().m_GameOver));
    EXPECT_EQ(ui().m_TextStar->text(), watched ? "6" : "0");
    EXPECT_EQ(Raised("UI_MORE_STAR_NO"), 0);
  }
}

TEST_F(UIControllerTest, DisabledSkillButtonsTakeNoTap) {
  Load(Art::New);
  // The game starts with no stars, no steps to undo and no video, so both buttons are off.
  TapAt(*ui().m_BtnSkillUndo->gameObject());
  TapAt(*ui().m_BtnSkillBreak->gameObject());
  EXPECT_EQ(Raised("PLAY_UNDO"), 0);
  EXPECT_EQ(Raised("PLAY_BREAK_ONE"), 0);
  // Five stars just cover the cost. The same tap now gets through, so the zeros above came from
  // the disabled state and not from a missed target.
  framework::Components::GameData.star = 5;
  ui().UpdateStar();
  engine::FrameLoop::Step();
  TapAt(*ui().m_BtnSkillBreak->gameObject());
  EXPECT_EQ(Raised("PLAY_BREAK_ONE"), 1);
}

TEST_F(UIControllerTest, SoundIconsFollowTheSwitchAndNeverShowTogether) {
  Load(Art::New);
  // Going off, on and off again covers both directions of the switch, whatever the icons showed at
  // the start.
  for (const bool isSound : {false, true, false}) {
    framework::Components::GameData.isSound = isSound;
    ui().UpdateSound();
    EXPECT_EQ(On(ui().m_SoundOn), isSound);
    EXPECT_EQ(On(ui().m_SoundOff), !isSound);
  }
}

TEST_F(UIControllerTest, BestNumberLabelShowsTheRecord) {
  Load(Art::New);
  framework::Components::GameData.bestNumber = 11;
  ui().UpdateBestNumber();
  EXPECT_EQ(ui().m_TextBestNumber->text(), "11");
}

TEST_F(UIControllerTest, RateOpensThisAppsStorePage) {
  Load(Art::New);
  // SetUp turns off the opening of links, so the test reads the address the application recorded.
  Raise(m_Events.UI_RATE);
  EXPECT_EQ(engine::Application::lastOpenedURL(),
            "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
}

TEST_F(UIControllerTest, NewGameClosesPauseAndBothEndScreens) {
  Load(Art::Old);
  engine::Application::SetEditor(true);
  // The offer and the pause are both open when GAME_INIT arrives, and it must close them while
  // leaving the in-game interface on.
  Raise(m_Events.GAME_OVER);
  ui().ShowPause();
  Raise(m_Events.GAME_INIT);
  EXPECT_FALSE(On(ui().m_Pause));
  EXPECT_FALSE(On(ui().m_Block));
  EXPECT_FALSE(On(art().m_GetMoreStar));
  EXPECT_FALSE(On(art().m_GameOver));
  EXPECT_TRUE(On(ui().m_InGameUI));
}

}  // namespace
}  // namespace uitest
