#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "app/automation/UiStateSection.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Input.h"
#include "support/GameSceneFixture.h"
#include "support/Taps.h"
#include "ui/ArtController.h"
#include "ui/ArtNewController.h"
#include "ui/ArtOldController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;

// No two neighbours equal: the board is stuck.
const Picture kStuck = {{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

// The interface in the real game scene, with the real board controllers behind it.
class GameSceneUITest : public testsupport::GameSceneFixture {
 protected:
  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static ui::ArtController& Art() { return *dynamic_cast<ui::ArtController*>(UI().artTest()); }
  static engine::Json Dump() { return app::UiStateSection::Build(); }

  static void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }

  static void NoAds() {
    engine::AdSettings settings;
    settings.interstitialReady = false;
    settings.rewardedReady = false;
    engine::AdMediation::SetSettings(settings);
  }

  // The board reaches its target while stuck: the notice opens, and confirming it ends the
  // game.
  void ReachTargetOnAStuckBoard() {
    SetBoard(kStuck);
    Hub().RaiseEvent(Events().GAME_GET_TARGET, framework::EventParam(nullptr, std::int32_t{2}));
    engine::FrameLoop::Step();
  }
};

TEST_F(GameSceneUITest, DumpReadsThePlayScreen) {
  const engine::Json ui = Dump();
  EXPECT_EQ(ui["block"], false);
  EXPECT_EQ(ui["pause"], false);
  EXPECT_EQ(ui["target"], false);
  EXPECT_EQ(ui["moreStars"], false);
  EXPECT_EQ(ui["gameOver"], false);
  EXPECT_EQ(ui["inGame"], true);
  EXPECT_EQ(ui["undoInteractable"], false);
  EXPECT_EQ(ui["breakInteractable"], false);
  EXPECT_EQ(ui["bestLabel"], std::to_string(Components::GameData.bestNumber));
  EXPECT_EQ(ui["starLabel"], "0");
  EXPECT_EQ(ui["scoreLabel"], "0");
  EXPECT_EQ(ui["goalLabel"], "Goal " + std::to_string(Components::GameData.targetNumber));
  EXPECT_EQ(ui["toast"], "");
  EXPECT_EQ(ui["confirmRestart"], false);
  EXPECT_EQ(ui["breakHint"], false);
  EXPECT_EQ(ui["landscape"], false);
  EXPECT_EQ(ui["leaderboardTab"], "mine");
  const std::string order[] = {"block",     "pause",       "target",           "moreStars",
                               "gameOver",  "inGame",      "undoInteractable", "breakInteractable",
                               "bestLabel", "starLabel",   "targetText",       "scoreLabel",
                               "goalLabel", "toast",       "confirmRestart",   "breakHint",
                               "lesson",    "leaderboard", "leaderboardTab",   "replay",
                               "stats",     "dailyResult", "landscape"};
  std::size_t i = 0;
  for (const auto& member : ui.items()) EXPECT_EQ(member.key(), order[i++]);
  EXPECT_EQ(i, std::size(order));
}

TEST_F(GameSceneUITest, PauseButtonAndEscapeOpenAndCloseThePause) {
  testsupport::TapCentreOf(*UI().m_InGameUI->FindChild("Pause"));
  EXPECT_EQ(Dump()["pause"], true);
  EXPECT_EQ(Dump()["block"], true);
  // A tap on the board while paused reaches no tile.
  const Picture before = CurrentBoard();
  TapCell(0, 0);
  StepUntilAtRest();
  EXPECT_EQ(CurrentBoard(), before);
  Key("Escape");
  EXPECT_EQ(Dump()["pause"], false);
  Key("Escape");
  EXPECT_EQ(Dump()["pause"], true);
  Key("Return");
  EXPECT_EQ(Dump()["pause"], false);
  EXPECT_EQ(Dump()["block"], false);
}

// Escape during the move that reaches the goal: the pause panel opens at once, and the
// notice the move ends in waits for it to close. Resumed, the game goes on at the notice;
// a new game from the pause leaves it with the game it belonged to.
TEST_F(GameSceneUITest, TheNewGoalNoticeOfAMovePausedMidwayWaitsForThePauseToClose) {
  const Picture pairAtTheBottomLeft = {
      {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {3, 3, 1, 2, 1}};
  struct Case {
    const char* name;
    std::function<void()> closePause;
    bool noticeAfter;
  };
  const Case cases[] = {
      {"resumed", [] { Key("Escape"); }, true},
      {"a new game",
       [] {
         testsupport::TapCentreOf(*UI().m_ButtonRestartAtPause);
         engine::FrameLoop::Step();
         ASSERT_EQ(Dump()["confirmRestart"], true);
         Key("Return");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetBoard(pairAtTheBottomLeft);
    Components::GameData.targetNumber = 4;
    TapCell(0, 0);
    ASSERT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
    Key("Escape");
    EXPECT_EQ(Dump()["pause"], true);
    ASSERT_TRUE(StepUntil([] { return Components::GameData.state != board::GameState::MOVE_DOWN; }));
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(Dump()["pause"], true);
    EXPECT_EQ(Dump()["target"], false) << "the notice opened over the pause panel";
    c.closePause();
    ASSERT_TRUE(StepUntilAtRest());
    EXPECT_EQ(Dump()["pause"], false);
    EXPECT_EQ(Dump()["target"], c.noticeAfter);
    EXPECT_EQ(Dump()["block"], c.noticeAfter);
    if (c.noticeAfter) {
      EXPECT_EQ(Dump()["targetText"], "You made 4\nNow <color=#FCC113>5</color> is your new goal!");
    }
  }
}

// Escape during the last move of a game: the end screens take the pause panel's place,
// never open over it.
TEST_F(GameSceneUITest, AGamePausedDuringItsLastMoveEndsWithoutThePausePanel) {
  // The 3s merge, and no two neighbours are equal after it.
  const Picture lastMove = {{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};
  for (const bool video : {true, false}) {
    SCOPED_TRACE(video ? "the more-stars offer" : "the game-over screen");
    TearDown();
    SetUp();
    if (!video) NoAds();
    SetBoard(lastMove);
    TapCell(3, 2);
    ASSERT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
    Key("Escape");
    EXPECT_EQ(Dump()["pause"], true);
    ASSERT_TRUE(StepUntil([] { return Components::GameData.state == board::GameState::NONE; }));
    engine::FrameLoop::StepFrames(2);
    EXPECT_EQ(Dump()["pause"], false) << "the end opened over the pause panel";
    EXPECT_EQ(Dump()["moreStars"], video);
    EXPECT_EQ(Dump()["gameOver"], !video);
  }
}

TEST_F(GameSceneUITest, KeysPressOnlyButtonsATapCouldReach) {
  const bool sound = Components::GameData.isSound;
  Key("M");
  EXPECT_NE(Components::GameData.isSound, sound);
  EXPECT_EQ(UI().m_SoundOn->activeSelf(), Components::GameData.isSound);

  // Undo and break are disabled: their keys do nothing.
  Key("U");
  Key("B");
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);

  Components::GameData.star = Data().starSkillBreakRequire;
  UI().UpdateStar();
  engine::FrameLoop::Step();
  // Paused, the overlay covers the break button.
  Key("Escape");
  Key("B");
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
  Key("Escape");
  Key("B");
  EXPECT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
  EXPECT_EQ(Dump()["breakInteractable"], true);
}

TEST_F(GameSceneUITest, ConfirmingTheNoticeOnAStuckBoardEndsTheGame) {
  NoAds();
  ReachTargetOnAStuckBoard();
  EXPECT_EQ(Dump()["target"], true);
  EXPECT_EQ(Dump()["targetText"], "You made 2\nNow <color=#FCC113>3</color> is your new goal!");
  Key("Return");
  EXPECT_EQ(Dump()["target"], false);
  EXPECT_EQ(Dump()["gameOver"], true);
  EXPECT_EQ(Dump()["inGame"], false);
  EXPECT_EQ(Dump()["starLabel"], std::to_string(Components::GameData.star));
  EXPECT_GT(Components::GameData.star, 0);

  // Enter on the game-over screen plays again, once the screen has settled.
  engine::FrameLoop::StepFrames(30);
  Key("Return");
  EXPECT_EQ(Dump()["gameOver"], false);
  EXPECT_EQ(Dump()["inGame"], true);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_NE(CurrentBoard(), kStuck);
}

TEST_F(GameSceneUITest, OfferRunsOutIntoTheGameOverScreenAndRestartPlaysAgain) {
  engine::AdMediation::SetSettings(engine::AdSettings{});
  ReachTargetOnAStuckBoard();
  Key("Return");
  EXPECT_EQ(Dump()["moreStars"], true);
  EXPECT_EQ(Dump()["gameOver"], false);
  ASSERT_TRUE(StepUntil([] { return !Art().isGetStarShown(); }, 400));
  EXPECT_EQ(Dump()["gameOver"], true);
  // "No, thanks" sat where "PLAY AGAIN" now is: a tap meant for the offer as it ran out
  // must not start a new game before the final board was seen.
  engine::FrameLoop::Step();
  testsupport::TapCentreOf(*Art().m_GameOver->FindChild("Restart"));
  EXPECT_EQ(Dump()["gameOver"], true);
  engine::FrameLoop::StepFrames(25);
  testsupport::TapCentreOf(*Art().m_GameOver->FindChild("Restart"));
  EXPECT_EQ(Dump()["gameOver"], false);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
}

class GameSceneOldArtTest : public GameSceneUITest {
 protected:
  void SetUp() override {
    Clean();
    engine::Screen::SetSize(540, 960);
    framework::Systems::Record().SetNextSeed(7);
    std::string error;
    ASSERT_TRUE(app::GameScene::Prepare(board::BoardData::PackagedPath(), Sprites, error)) << error;
    app::CommandLine options;
    options.art = "old";
    app::SceneList::Register(options);
    ASSERT_EQ(engine::SceneManager::GetSceneName(1), "game");
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1));
    ASSERT_TRUE(StepUntilAtRest());
  }
};

TEST_F(GameSceneOldArtTest, BuildIndexOneHoldsTheOldArtAndItsGameOverShowsAStillCopy) {
  ASSERT_NE(framework::Controllers::Get<ui::ArtOldController>(), nullptr);
  EXPECT_EQ(framework::Controllers::Get<ui::ArtNewController>(), nullptr);
  NoAds();
  ReachTargetOnAStuckBoard();
  const std::size_t liveTiles = Components::MapTile.Count();
  Key("Return");
  ASSERT_EQ(Dump()["gameOver"], true);
  EXPECT_TRUE(UI().m_BoardView->activeSelf());
  EXPECT_FALSE(UI().m_BoardPlay->activeSelf());
  EXPECT_EQ(Dump()["block"], true);
  // One copy per cell, with the final board's numbers, under the view's own root.
  ASSERT_EQ(Components::MapTile.Count(), 2 * liveTiles);
  const engine::Transform* copies = UI().m_BoardView->FindChild("TilesGameOver")->transform();
  ASSERT_EQ(copies->childCount(), static_cast<int>(liveTiles));
  EXPECT_EQ(CurrentBoard(), kStuck);
}

}  // namespace
