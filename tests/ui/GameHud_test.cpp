/*
 * Plays the real game scene through taps, keys and stepped frames, and checks what surrounds the
 * board: the score, the goal chip, the hammer with its toast, and the restart question. Readings
 * come from the interface state built by Dump, from GameData, or from the UI controller's own
 * objects. Input needs frames after it before slower effects can be read, so the helpers step
 * after acting. Tests that need a played board place a known picture and merge it first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/automation/UiStateSection.h"
#include "engine/core/RectTransform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "support/GameSceneFixture.h"
#include "support/Taps.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;

// Three 1s in a row at the bottom left and nothing else that merges.
const Picture kOneMerge = {{2, 3, 2, 3, 2}, {3, 2, 3, 2, 3}, {2, 3, 2, 3, 2}, {3, 2, 3, 2, 3}, {1, 1, 1, 3, 2}};

// What the player sees around the board of the real game scene, played through taps.
class GameHudTest : public testsupport::GameSceneFixture {
 protected:
  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  // Built anew on each call, so a reading has to be taken again after a step.
  static engine::Json Dump() { return app::UiStateSection::Build(); }
  static std::string Shown(const char* field) { return Dump()[field].get<std::string>(); }

  static void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }

  // The stars are written straight into the data, so UpdateStar is called by hand to tell the
  // interface.
  static void GiveStars(std::int32_t star) {
    Components::GameData.star = star;
    UI().UpdateStar();
    engine::FrameLoop::Step();
  }

  // A merge of the three 1s, then the board at rest again.
  void MergeOnce() {
    // A picture lists its top row first while cells count from the bottom, so (0, 0) is the first
    // 1 of the last line.
    SetBoard(kOneMerge);
    TapCell(0, 0);
    ASSERT_TRUE(StepUntilAtRest());
  }

  static void OpenPause() {
    testsupport::TapCentreOf(*UI().m_InGameUI->FindChild("Pause"));
    // The panel gets 20 frames to open before a caller taps anything on it.
    engine::FrameLoop::StepFrames(20);
  }
  static void TapRestartOnPause() {
    testsupport::TapCentreOf(*UI().m_ButtonRestartAtPause);
    engine::FrameLoop::Step();
  }
  static engine::GameObject& ConfirmButton(const char* name) {
    return *UI().m_ConfirmRestart->FindChild("Card")->FindChild(name);
  }
};

TEST_F(GameHudTest, ScoreCountsUpToTheScoreAfterAMerge) {
  EXPECT_EQ(Shown("scoreLabel"), "0");
  SetBoard(kOneMerge);
  TapCell(0, 0);
  // The label climbs through numbers between the old score and the new one, never past it.
  std::int32_t last = 0;
  // The bounds below would also pass if the label leapt from 0 to the final score; only a number
  // seen in between proves counting.
  bool between = false;
  ASSERT_TRUE(StepUntil([&] {
    const std::int32_t shown = std::stoi(Shown("scoreLabel"));
    EXPECT_GE(shown, last) << "the score label went back";
    EXPECT_LE(shown, Components::GameData.score);
    between = between || (shown > 0 && shown < Components::GameData.score);
    last = shown;
    // Without the score > 0 test, a label of 0 beside a score of 0 would count as caught up before
    // the merge had scored.
    return Components::GameData.score > 0 && shown == Components::GameData.score && Spawn().IsBoardAtRest();
  }));
  EXPECT_TRUE(between) << "the score jumped instead of counting";
  EXPECT_EQ(UI().m_TextBestNumber->text(), std::to_string(Components::GameData.bestNumber)) << "the best label stays";
}

TEST_F(GameHudTest, GoalChipNamesTheNextGoal) {
  EXPECT_EQ(Shown("goalLabel"), "Goal " + std::to_string(Components::GameData.targetNumber));
  // No event is raised: the chip has to pick the goal up from the data within one frame.
  Components::GameData.targetNumber = 12;
  engine::FrameLoop::Step();
  EXPECT_EQ(Shown("goalLabel"), "Goal 12");
}

TEST_F(GameHudTest, ArmedHammerShowsItselfAndEachWayOutCancelsIt) {
  // Given once, and just enough for one break, so arming again on the later passes also shows that
  // cancelling costs nothing.
  GiveStars(Data().starSkillBreakRequire);
  engine::GameObject& hammer = *UI().m_BtnSkillBreak->gameObject();
  const auto arm = [&] {
    testsupport::TapCentreOf(hammer);
    engine::FrameLoop::Step();
    ASSERT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
    EXPECT_EQ(Dump()["breakHint"], true);
    EXPECT_TRUE(UI().m_BreakArmed->activeSelf()) << "no active look on the hammer";
  };
  struct Way {
    const char* name;
    std::function<void()> cancel;
  };
  for (const Way& way : {Way{"the hammer", [&] { testsupport::TapCentreOf(hammer); }}, Way{"B", [] { Key("B"); }},
                         Way{"Escape", [] { Key("Escape"); }}}) {
    SCOPED_TRACE(way.name);
    arm();
    way.cancel();
    // Key has already stepped a frame, but the tap on the hammer has not.
    engine::FrameLoop::Step();
    EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
    EXPECT_EQ(Dump()["breakHint"], false);
    EXPECT_FALSE(UI().m_BreakArmed->activeSelf());
    EXPECT_EQ(Dump()["pause"], false) << "Escape paused instead of cancelling";
  }
  // With nothing armed, Escape pauses as before.
  Key("Escape");
  EXPECT_EQ(Dump()["pause"], true);
}

TEST_F(GameHudTest, HammerWithoutTheStarsSaysWhatItCosts) {
  const std::string needed = std::to_string(Data().starSkillBreakRequire) + " stars needed";
  // No stars, and one short of the price; the exact price is tried after the loop and must arm the
  // hammer.
  for (const std::int32_t star : {0, Data().starSkillBreakRequire - 1}) {
    SCOPED_TRACE(star);
    GiveStars(star);
    testsupport::TapCentreOf(*UI().m_BtnSkillBreak->gameObject());
    EXPECT_EQ(Shown("toast"), needed);
    EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
    // The toast has to be gone before B is pressed, or the old one would pass for the one B should
    // raise.
    engine::FrameLoop::StepFrames(150);
    EXPECT_EQ(Shown("toast"), "");
    Key("B");
    EXPECT_EQ(Shown("toast"), needed) << "B says it too";
    engine::FrameLoop::StepFrames(150);
  }
  GiveStars(Data().starSkillBreakRequire);
  testsupport::TapCentreOf(*UI().m_BtnSkillBreak->gameObject());
  EXPECT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
  EXPECT_EQ(Shown("toast"), "");
}

TEST_F(GameHudTest, RestartOnAnUnplayedBoardRestartsAtOnce) {
  const Picture before = CurrentBoard();
  OpenPause();
  TapRestartOnPause();
  EXPECT_EQ(Dump()["confirmRestart"], false);
  EXPECT_EQ(Dump()["pause"], false);
  ASSERT_TRUE(StepUntilAtRest());
  // No merge was made, so there was nothing to ask about, yet a new deal must have replaced the
  // board.
  EXPECT_NE(CurrentBoard(), before);
}

TEST_F(GameHudTest, RestartOnAPlayedBoardAsksFirst) {
  MergeOnce();
  const Picture played = CurrentBoard();
  const std::int32_t score = Components::GameData.score;
  struct Answer {
    const char* name;
    std::function<void()> give;
    bool restarts;
  };
  // The order matters: No and Escape leave the board and score as they were for the next pass,
  // while Enter wipes them and so comes last.
  for (const Answer& answer :
       {Answer{"No", [&] { testsupport::TapCentreOf(ConfirmButton("No")); }, false},
        Answer{"Escape", [] { Key("Escape"); }, false}, Answer{"Enter", [] { Key("Return"); }, true}}) {
    SCOPED_TRACE(answer.name);
    OpenPause();
    TapRestartOnPause();
    ASSERT_EQ(Dump()["confirmRestart"], true) << "the board was wiped without a question";
    EXPECT_EQ(CurrentBoard(), played);
    engine::FrameLoop::StepFrames(20);
    answer.give();
    engine::FrameLoop::Step();
    EXPECT_EQ(Dump()["confirmRestart"], false);
    if (answer.restarts) {
      EXPECT_EQ(Dump()["pause"], false);
      ASSERT_TRUE(StepUntilAtRest());
      EXPECT_NE(CurrentBoard(), played);
    } else {
      EXPECT_EQ(Dump()["pause"], true) << "back on the pause panel";
      EXPECT_EQ(CurrentBoard(), played);
      EXPECT_EQ(Components::GameData.score, score);
      // Closes the pause panel, so that the next pass can reach the Pause button again.
      Key("Escape");
    }
  }
}

TEST_F(GameHudTest, TheRestartQuestionMakesTheSafeAnswerTheProminentOne) {
  MergeOnce();
  OpenPause();
  TapRestartOnPause();
  ASSERT_EQ(Dump()["confirmRestart"], true);
  const auto look = [](const char* name) {
    return ConfirmButton(name).GetComponent<engine::UIImage>()->sprite()->name;
  };
  // The y of the button's upper edge, where a larger value is higher on the card.
  const auto top = [](const char* name) {
    return ConfirmButton(name).GetComponent<engine::RectTransform>()->offsetMax().y;
  };
  // Keeping the board is the gold pill, above the one that wipes it.
  EXPECT_EQ(look("No"), "button");
  EXPECT_EQ(look("Yes"), "button_secondary");
  EXPECT_GT(top("No"), top("Yes"));
}

TEST_F(GameHudTest, YesOnTheQuestionStartsANewGame) {
  MergeOnce();
  const Picture played = CurrentBoard();
  OpenPause();
  TapRestartOnPause();
  engine::FrameLoop::StepFrames(20);
  testsupport::TapCentreOf(ConfirmButton("Yes"));
  // Read right after the tap, with no Step between: the question and the block must go at once,
  // while the new board may take its time to settle.
  EXPECT_EQ(Dump()["confirmRestart"], false);
  EXPECT_EQ(Dump()["block"], false);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_NE(CurrentBoard(), played);
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
}

}  // namespace
