// Play without a mouse in the real game scene: the arrow keys and Space on the board, the
// same keys over the panels, and what a screen reader is told meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "support/GameSceneFixture.h"
#include "ui/BoardFocus.h"
#include "ui/PanelFocus.h"
#include "ui/SettingsController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using testsupport::Picture;

// Three 3s in the bottom row, from the left; nothing else merges with [0, 0]'s group.
const Picture kThreeThrees = {{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {3, 3, 3, 2, 1}};

class KeyboardPlayTest : public testsupport::GameSceneFixture {
 protected:
  static ui::BoardFocus& Focus() { return *framework::Controllers::Get<ui::BoardFocus>(); }
  static ui::PanelFocus& Panels() { return *framework::Controllers::Get<ui::PanelFocus>(); }
  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }

  static void Key(const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i) {
      engine::Input::OnKey(name);
      engine::FrameLoop::Step();
    }
  }
  // The ring on a cell, from wherever it is.
  static void FocusCell(std::int32_t row, std::int32_t col) {
    if (!Focus().isShown()) Key("Left");
    while (Focus().col() > col) Key("Left");
    while (Focus().col() < col) Key("Right");
    while (Focus().row() > row) Key("Down");
    while (Focus().row() < row) Key("Up");
  }
  static std::string FocusedName() {
    const engine::Button* button = Panels().focused();
    return button ? button->gameObject()->name() : std::string();
  }
};

TEST_F(KeyboardPlayTest, TheFirstArrowShowsTheRingTheNextMoveItAndTheEdgesHoldIt) {
  EXPECT_FALSE(Focus().isShown());
  Key("Left");
  ASSERT_TRUE(Focus().isShown());
  EXPECT_EQ(Focus().row(), 2);
  EXPECT_EQ(Focus().col(), 2) << "the first press shows where the ring is, the middle";
  Key("Left", 4);
  EXPECT_EQ(Focus().col(), 0);
  Key("Up", 6);
  EXPECT_EQ(Focus().row(), 4);
  Key("Right");
  Key("Down");
  EXPECT_EQ(Focus().row(), 3);
  EXPECT_EQ(Focus().col(), 1);
  const engine::GameObject& ring = *Focus().m_Ring;
  EXPECT_TRUE(ring.activeInHierarchy());
  EXPECT_EQ(ring.transform()->position(), GameBoard().gridPos(3, 1));
  EXPECT_FLOAT_EQ(ring.transform()->localScale().x, GameBoard().playArea.gridSize.x);

  // A pointer's press puts it away; the cell it was on is kept for the next key.
  const engine::Vector2 window = WindowPoint(GameBoard().gridPos(4, 4));
  engine::Input::OnPointer(window.x, window.y, true, false);
  engine::FrameLoop::Step();
  EXPECT_FALSE(Focus().isShown());
  EXPECT_FALSE(ring.activeSelf());
  engine::Input::OnPointer(window.x, window.y, false, false);
  engine::FrameLoop::Step();
  Key("Up");
  EXPECT_EQ(Focus().row(), 3);
  EXPECT_EQ(Focus().col(), 1);
}

// Space taps the cell under the ring through the board's own tap target: the merge, its
// score and its undo step are those of a pointer's tap there.
TEST_F(KeyboardPlayTest, SpaceAndEnterTapTheFocusedCellAsAPointerWould) {
  for (const char* key : {"Space", "Return"}) {
    SetBoard(kThreeThrees);
    Components::GameData.score = 0;
    FocusCell(0, 0);
    Key(key);
    EXPECT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN) << key;
    EXPECT_EQ(Components::GameData.score, 9) << key;
    ASSERT_TRUE(StepUntilAtRest());
    EXPECT_EQ(At(0, 0).number, 4) << key;
  }
  EXPECT_EQ(GameBoard().undoCount, 2);
  // A hidden ring is shown by the first Space, not tapped unseen.
  SetBoard(kThreeThrees);
  const engine::Vector2 window = WindowPoint(GameBoard().gridPos(4, 4));
  engine::Input::OnPointer(window.x, window.y, true, false);
  engine::Input::OnPointer(window.x, window.y, false, false);
  engine::FrameLoop::Step();
  ASSERT_TRUE(StepUntilAtRest());
  const Picture before = CurrentBoard();
  Key("Space");
  EXPECT_TRUE(Focus().isShown());
  EXPECT_EQ(CurrentBoard(), before);
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
}

TEST_F(KeyboardPlayTest, TheHammerArmedByBBreaksTheFocusedTile) {
  Components::GameData.star = Data().starSkillBreakRequire;
  UI().UpdateStar();
  FocusCell(3, 3);
  Key("B");
  ASSERT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
  const std::int32_t id = At(3, 3).transform->gameObject()->GetInstanceID();
  Key("Space");
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.star, 0);
  EXPECT_NE(At(3, 3).transform->gameObject()->GetInstanceID(), id) << "a new tile fell into its place";
}

// While a panel covers the board the arrows move the panels' frame over its buttons, not
// the ring; Space presses the framed button, and with no frame confirms the panel as
// Enter does.
TEST_F(KeyboardPlayTest, OverAPanelTheKeysMoveOverItsButtons) {
  FocusCell(1, 1);
  Hub().RaiseEvent(Events().UI_PAUSE, framework::EventParam(nullptr));
  engine::FrameLoop::StepFrames(20);
  Key("Down");
  EXPECT_EQ(Focus().row(), 1) << "the ring stays";
  EXPECT_EQ(FocusedName(), "Resume") << "the frame starts on the panel's main button";
  Key("Down");
  EXPECT_EQ(FocusedName(), "Daily");
  Key("Down");
  EXPECT_EQ(FocusedName(), "Restart");
  Key("Down");
  EXPECT_EQ(FocusedName(), "Rate") << "of two as near, the one further left";
  Key("Right");
  EXPECT_EQ(FocusedName(), "Share");
  Key("Left", 2);
  EXPECT_EQ(FocusedName(), "Settings") << "the gear, first in the row";
  Key("Left");
  EXPECT_EQ(FocusedName(), "Settings") << "nothing further that way";
  Key("Up");
  EXPECT_EQ(FocusedName(), "Restart");
  Key("Up", 2);
  EXPECT_EQ(FocusedName(), "Resume");
  Key("Down", 3);
  Key("Left");
  EXPECT_EQ(FocusedName(), "Settings");

  // The settings card, its switches and its close button, all by keys.
  Key("Space");
  auto& settings = *framework::Controllers::Get<ui::SettingsController>();
  ASSERT_TRUE(settings.isShown());
  engine::FrameLoop::Step();
  EXPECT_EQ(FocusedName(), "") << "the gear went with the pause card";
  Key("Down");
  EXPECT_EQ(FocusedName(), "Close");
  Key("Down");
  EXPECT_EQ(FocusedName(), "Language");
  Key("Down");
  EXPECT_EQ(FocusedName(), "ColorBlind");
  Key("Down");
  EXPECT_EQ(FocusedName(), "ReducedMotion");
  Key("Space");
  EXPECT_TRUE(Components::Settings.reducedMotion);
  Key("Escape");
  EXPECT_FALSE(settings.isShown());

  // No frame now: Space confirms the pause panel, which resumes; the board's keys are
  // back.
  Key("Space");
  EXPECT_FALSE(UI().m_Pause->activeSelf());
  Key("Up");
  EXPECT_EQ(Focus().row(), 2);
}

TEST_F(KeyboardPlayTest, AScreenReaderHearsTheRingsCellEachMergeAndTheScore) {
  SetBoard(kThreeThrees);
  Components::GameData.score = 100;
  FocusCell(0, 1);
  EXPECT_EQ(engine::Announcer::last(), "3, row 1, column 2.");
  Key("Space");
  EXPECT_EQ(engine::Announcer::last(), "3 tiles merged into a 4. Score 109.");
  ASSERT_TRUE(StepUntilAtRest());

  // A new highest number clears the smallest, and that is said too.
  SetBoard({{1, 5, 4, 5, 1}, {5, 4, 5, 4, 5}, {4, 1, 4, 5, 4}, {5, 4, 5, 4, 5}, {6, 6, 4, 5, 1}});
  TapCell(0, 0);
  EXPECT_EQ(engine::Announcer::last(), "2 tiles merged into a 7. Score 121. Every 1 is cleared.");
  ASSERT_TRUE(StepUntilAtRest());

  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}});
  TapCell(2, 2);
  EXPECT_EQ(engine::Announcer::last(), "The 5 has no equal neighbour.");
  Spawn().GameOver();
  EXPECT_EQ(engine::Announcer::last(), "Game over. Score 121.");
}

// The page's screen reader is told what the screen is again when the language changes
// (the settings card's), and hears the play in the new language from then on.
TEST_F(KeyboardPlayTest, AChangeOfLanguageRenamesTheScreenAndTheLinesFollowIt) {
  struct Recorder : engine::Announcer {
    void Say(const std::string& text) override { said.push_back(text); }
    void Describe(const std::string& whatItIs) override { described.push_back(whatItIs); }
    std::vector<std::string> said;
    std::vector<std::string> described;
  } recorder;
  // Whatever the outcome, the next test has no recorder and speaks English.
  struct Restore {
    ~Restore() {
      engine::Announcer::Use(nullptr);
      engine::Translation::Reset();
    }
  } restore;
  engine::Announcer::Use(&recorder);
  engine::FrameLoop::Step();
  EXPECT_TRUE(recorder.described.empty()) << "described once, when the game started";
  ASSERT_TRUE(engine::Translation::Load("fr", engine::Translation::PackagedFolder()));
  engine::FrameLoop::Step();
  ASSERT_EQ(recorder.described.size(), 1u);
  EXPECT_EQ(recorder.described[0].rfind("numrise, un puzzle", 0), 0u) << recorder.described[0];
  engine::FrameLoop::Step();
  EXPECT_EQ(recorder.described.size(), 1u) << "once for each change";
  SetBoard(kThreeThrees);
  FocusCell(0, 1);
  ASSERT_FALSE(recorder.said.empty());
  EXPECT_EQ(recorder.said.back(), "3, ligne 1, colonne 2.");
}

}  // namespace
