/*
 * Drives the undo and break-one skills in a running game scene and checks the board, score, stars,
 * connectors and game state they leave behind. A test lays out a known board, raises a skill's
 * event or taps its button, steps frames until the board rests, then compares snapshots. Undo is
 * tried with and without the rewarded video that pays for it, and break-one through its shrink,
 * payment and refill. Settings, stars and board are static state shared with the controllers, so
 * each test sets what it needs before the press. Random refill tiles are why merged boards are
 * compared with a snapshot, not a literal.
 */
#include "gameplay/SkillController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/automation/ButtonPresser.h"
#include "app/automation/EventButtonLocator.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/EventParam.h"
#include "support/GameSceneFixture.h"
#include "support/Taps.h"
#include "ui/UIController.h"

namespace {

using board::GameState;
using engine::AdMediation;
using framework::Components;
using testsupport::Picture;

// Many equal pairs away from the bottom row, so that no refill can end the game, and no
// number near the target.
const Picture kBoard = {{1, 1, 2, 2, 3}, {3, 4, 4, 5, 5}, {1, 1, 2, 2, 3}, {3, 4, 4, 5, 5}, {2, 2, 1, 3, 4}};

// Long enough that the video still shows right after the press, so a test can look at the board
// meanwhile. At 60 frames a second it is 30 frames.
constexpr float kVideoSeconds = 0.5f;

// Adds short ways to press the skills, and waits that count in frames rather than real time.
class SkillControllerTest : public testsupport::GameSceneFixture {
 protected:
  // Starts from fresh ad settings, so a video readiness chosen by an earlier test does not carry
  // over.
  void SetUp() override {
    GameSceneFixture::SetUp();
    engine::AdSettings ads;
    ads.rewardedSeconds = kVideoSeconds;
    AdMediation::SetSettings(ads);
  }
  // The editor flag and the platform are static and outlive the scene; left as a test set them,
  // they would decide how undo behaves in the next one.
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Application::SetEditor(false);
    engine::Application::SetPlatform(engine::Application::Platform::Desktop);
  }

  static gameplay::SkillController& Skill() { return *framework::Controllers::Get<gameplay::SkillController>(); }
  // Goes straight to the event hub, past the button, so a press arrives even when the button is
  // not interactable. That lets tests reach the controller's own checks; Tap below takes the
  // button's way.
  static void Raise(const framework::EventObject* gameEvent) { Hub().RaiseEvent(gameEvent, framework::EventParam()); }
  static void PressUndo() { Raise(Events().PLAY_UNDO); }
  static void PressBreak() { Raise(Events().PLAY_BREAK_ONE); }
  static ui::UIController& Ui() { return *framework::Controllers::Get<ui::UIController>(); }
  // A tap on the button through the pointer path, as the player presses it.
  static void Tap(const engine::Button& button) { testsupport::TapCentreOf(*button.gameObject()); }
  // Counts the connectors drawn between tiles that can merge. Zero means break-one mode or a board
  // without moves.
  static std::size_t FillCount() { return Components::MapTileFill.GetListObjID().size(); }
  // Read from the game data, so the tests hold when the price changes.
  static std::int32_t Cost() { return Data().starSkillBreakRequire; }

  // A tap that merges, run until the board is at rest again.
  static void Merge(std::int32_t row, std::int32_t col) {
    // A merge adds one undo step and a lone tap adds none, so the count tells whether the tap
    // merged. A failed ASSERT here leaves only this helper; the calling test runs on.
    const std::int32_t steps = GameBoard().undoCount;
    TapCell(row, col);
    ASSERT_EQ(GameBoard().undoCount, steps + 1) << "the tap at [" << row << ", " << col << "] merged nothing";
    ASSERT_TRUE(StepUntilAtRest());
  }

  // The condition is never met, so StepUntil runs to its frame limit and the result carries no
  // news. The added half rounds to the nearest frame: 0.1 s gives 6.5, cut to 6.
  static bool StepFor(float seconds) {
    return StepUntil([] { return false; }, static_cast<int>(seconds * 60.0f + 0.5f));
  }
};

// What the undo button does, by where the game runs and what the video does.
struct UndoCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  bool editor;
  engine::Application::Platform platform;
  bool videoReady;
  // None means that no video opens on the press, not that one opens and fails.
  enum class Video { None, Watched, ClosedEarly } video;
  bool undone;
};

// The second base supplies GetParam; the first keeps the scene and the helpers.
class SkillUndoRequestTest : public SkillControllerTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(SkillUndoRequestTest, TakesTheLastMergeBackOnlyWhenPaidFor) {
  const UndoCase& c = GetParam();
  engine::Application::SetEditor(c.editor);
  engine::Application::SetPlatform(c.platform);
  // Changes the settings in force instead of starting anew, which would lose the short video
  // length from SetUp.
  engine::AdSettings ads = AdMediation::settings();
  ads.rewardedReady = c.videoReady;
  AdMediation::SetSettings(ads);
  SetBoard(kBoard);
  const std::int32_t before = Components::GameData.score;
  Merge(0, 0);
  // Taken after the refill, whose new tile is random, so the cases without an undo have an exact
  // board to match.
  const Picture merged = CurrentBoard();
  const std::int32_t score = Components::GameData.score;
  ASSERT_GT(score, before);

  PressUndo();
  // No frame is stepped after the press, so the video has to open within the event itself.
  EXPECT_EQ(AdMediation::isRewardedVideoShowing(), c.video != UndoCase::Video::None);
  if (c.video != UndoCase::Video::None) {
    EXPECT_EQ(CurrentBoard(), merged) << "the board changed before the video ended";
    if (c.video == UndoCase::Video::ClosedEarly) AdMediation::CloseRewardedVideo();
    ASSERT_TRUE(StepUntil([] { return !AdMediation::isRewardedVideoShowing(); }));
  }
  // Six more frames, so that an undo arriving a little after the video still lands, and one that
  // should not come is caught.
  StepFor(0.1f);

  EXPECT_EQ(CurrentBoard(), c.undone ? kBoard : merged);
  EXPECT_EQ(GameBoard().undoCount, c.undone ? 0 : 1);
  EXPECT_EQ(Components::GameData.score, c.undone ? before : score) << "the score goes back with the board only";
  EXPECT_EQ(Components::GameData.state, GameState::PLAY);
  EXPECT_GT(FillCount(), 0u) << "the connectors of the board shown";
}

// The editor case has no video ready and still undoes. Desktop and Android each run the same three
// outcomes: watched, closed early and none ready.
INSTANTIATE_TEST_SUITE_P(
    Undo, SkillUndoRequestTest,
    ::testing::Values(
        UndoCase{"EditorUndoesAtOnce", true, engine::Application::Platform::Desktop, false, UndoCase::Video::None,
                 true},
        UndoCase{"WatchedVideo", false, engine::Application::Platform::Desktop, true, UndoCase::Video::Watched, true},
        UndoCase{"VideoClosedEarly", false, engine::Application::Platform::Desktop, true, UndoCase::Video::ClosedEarly,
                 false},
        UndoCase{"NoVideoReady", false, engine::Application::Platform::Desktop, false, UndoCase::Video::None, false},
        UndoCase{"AndroidWatchedVideo", false, engine::Application::Platform::Android, true, UndoCase::Video::Watched,
                 true},
        UndoCase{"AndroidVideoClosedEarly", false, engine::Application::Platform::Android, true,
                 UndoCase::Video::ClosedEarly, false},
        UndoCase{"AndroidNoVideoReady", false, engine::Application::Platform::Android, false, UndoCase::Video::None,
                 false}),
    [](const ::testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST_F(SkillControllerTest, TwoUndosRestoreTheTwoBoardsBeforeTheLastTwoMergesThenNothingIsLeft) {
  engine::Application::SetEditor(true);
  SetBoard(kBoard);
  // Brings the best number in line with the dealt board before it is noted, since the second merge
  // turns two 5s into a 6 and the undos must take that back.
  Rules().UpdateBestNumber();
  const std::int32_t bestNumber = Components::GameData.bestNumber;
  Merge(0, 0);
  const Picture afterFirst = CurrentBoard();
  // The 5s of the second row from the top never move in a merge at the bottom.
  Merge(3, 3);
  const Picture afterSecond = CurrentBoard();
  ASSERT_NE(afterSecond, afterFirst);

  PressUndo();
  EXPECT_EQ(CurrentBoard(), afterFirst);
  PressUndo();
  EXPECT_EQ(CurrentBoard(), kBoard);
  PressUndo();
  EXPECT_EQ(CurrentBoard(), kBoard) << "an empty history changes nothing";
  EXPECT_EQ(Components::GameData.bestNumber, bestNumber) << "the best number of the dealt board";
  EXPECT_EQ(GameBoard().maxNumber, 5);
  // The star marker belongs to the tiles with the highest number. The 6 held it after the second
  // merge, so the undo has to give it back to the four 5s.
  for (std::int32_t row = 0; row < GameBoard().size; ++row)
    for (std::int32_t col = 0; col < GameBoard().size; ++col)
      EXPECT_EQ(At(row, col).star->activeSelf(), At(row, col).number == 5) << "[" << row << ", " << col << "]";
}

// The merge's points and records go back with its board, so merge, undo, merge scores the
// merge once; the score label shows the restored score in the frame of the undo.
TEST_F(SkillControllerTest, AnUndoTakesTheMergesPointsAndRecordsBack) {
  // Holds one merge and the records it starts from, so that the same steps run against different
  // records.
  struct Case {
    const char* what;
    std::int32_t row, col;  // the merge
    board::Game before;     // score, best score, best number and new-best flag before it
  };
  // Fills four fields only. The loop copies just these into the live game, so its other fields,
  // such as state and stars, are left alone.
  const auto Before = [](std::int32_t score, std::int32_t bestScore, std::int32_t bestNumber, bool isNewBest) {
    board::Game game;
    game.score = score;
    game.bestScore = bestScore;
    game.bestNumber = bestNumber;
    game.isNewBest = isNewBest;
    return game;
  };
  // The tap at [0, 0] joins two 2s; the one at [3, 3] joins two 5s into a 6, which beats a best
  // number of 5 but not 9. In the last case the flag is already true, so an undo that simply
  // cleared it would fail.
  const Case cases[] = {
      {"below the best score", 0, 0, Before(0, 5000, 9, false)},
      {"a merge that sets a new best score", 3, 3, Before(100, 104, 9, false)},
      {"a merge that sets a new best number", 3, 3, Before(30, 30, 5, false)},
      {"a game that had set its best number before", 3, 3, Before(30, 40, 5, true)},
  };
  engine::Application::SetEditor(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetBoard(kBoard);
    // A reference to the live data, so the checks below see each change; merged further down is a
    // copy and keeps the values after the first merge.
    board::Game& game = Components::GameData;
    game.score = c.before.score;
    game.bestScore = c.before.bestScore;
    game.bestNumber = c.before.bestNumber;
    game.isNewBest = c.before.isNewBest;
    Merge(c.row, c.col);
    const board::Game merged = game;
    ASSERT_GT(merged.score, c.before.score);

    PressUndo();
    // The labels are read after one frame, which gives the UI its turn to show the restored
    // values.
    engine::FrameLoop::Step(1.0f / 60.0f);
    EXPECT_EQ(CurrentBoard(), kBoard);
    EXPECT_EQ(game.score, c.before.score);
    EXPECT_EQ(game.bestScore, c.before.bestScore);
    EXPECT_EQ(game.bestNumber, c.before.bestNumber);
    EXPECT_EQ(game.isNewBest, c.before.isNewBest);
    EXPECT_EQ(Ui().m_TextScore->text(), std::to_string(c.before.score));
    EXPECT_EQ(Ui().m_TextBestNumber->text(), std::to_string(c.before.bestNumber));

    // The refill may differ this time, so only the score and the records are compared, not the
    // board.
    Merge(c.row, c.col);
    EXPECT_EQ(game.score, merged.score) << "the undone merge still counted";
    EXPECT_EQ(game.bestScore, merged.bestScore);
    EXPECT_EQ(game.bestNumber, merged.bestNumber);
    EXPECT_EQ(game.isNewBest, merged.isNewBest) << "the merge made again is a new best as it was the first time";
    PressUndo();
  }
}

TEST_F(SkillControllerTest, AnUndoToABoardWithoutMovesKeepsPlayingWithoutConnectors) {
  engine::Application::SetEditor(true);
  // Each row is the one above shifted by one, so neighbours differ in both directions and nothing
  // can merge.
  const Picture stuck = {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 5, 1, 2}, {4, 5, 1, 2, 3}, {5, 1, 2, 3, 4}};
  SetBoard(stuck);
  // The history holds the stuck board, the board in play has a move.
  Rules().SaveToUndo();
  SetBoard(kBoard);
  // Without connectors here, the zero after the undo would prove nothing.
  ASSERT_GT(FillCount(), 0u);

  PressUndo();
  EXPECT_EQ(CurrentBoard(), stuck);
  EXPECT_EQ(FillCount(), 0u);
  // A whole second, so that a game over that comes with a delay would show.
  StepFor(1.0f);
  EXPECT_EQ(Components::GameData.state, GameState::PLAY) << "only a refill's move test ends the game";
}

TEST_F(SkillControllerTest, UndoWaitsForTheBoardToRest) {
  engine::Application::SetEditor(true);
  SetBoard(kBoard);
  Merge(0, 0);
  // Taps without Merge, which would wait for rest; the undo has to arrive while tiles still move.
  TapCell(3, 3);
  ASSERT_EQ(Components::GameData.state, GameState::MOVE_DOWN);
  PressUndo();
  ASSERT_TRUE(StepUntilAtRest());
  // Two merges make two steps. Had the undo gone through, one would be left.
  EXPECT_EQ(GameBoard().undoCount, 2) << "an undo while tiles move is ignored";

  Components::GameData.star = Cost();
  PressBreak();
  PressUndo();
  EXPECT_EQ(GameBoard().undoCount, 2) << "an undo in break-one mode is ignored";
}

TEST_F(SkillControllerTest, BreakingATileCostsItsStarsAndRefillsItsColumn) {
  SetBoard(kBoard);
  // Two stars over the price, so the 2 left at the end shows that exactly the price was taken.
  // Writing the data does not refresh the button, hence UpdateStar before the tap.
  Components::GameData.star = Cost() + 2;
  Ui().UpdateStar();
  ASSERT_TRUE(Ui().m_BtnSkillBreak->interactable());
  Tap(*Ui().m_BtnSkillBreak);
  EXPECT_EQ(Components::GameData.state, GameState::BREAK_ONE);
  EXPECT_EQ(FillCount(), 0u) << "the board shows no connectors in break-one mode";

  // Column 2 from the bottom: 1, 4, 2, 4, 2. The 4 at [1, 2] breaks.
  board::Tile& broken = At(1, 2);
  // Copied before the tap, because the tile's own scale changes as it shrinks.
  const engine::Vector3 scale = broken.transform->localScale();
  const std::int32_t score = Components::GameData.score;
  TapCell(1, 2);
  engine::FrameLoop::StepFrames(3);
  EXPECT_LT(broken.transform->localScale().x, scale.x) << "the tile shrinks";
  EXPECT_NE(broken.transform->localRotation().AngleZDegrees(), 0.0f) << "and spins";
  EXPECT_EQ(Components::GameData.star, Cost() + 2) << "the stars go when the tile has gone";
  // Compares addresses: the cell holds another tile once the broken one is gone. From here on
  // nothing may be read through broken.
  ASSERT_TRUE(StepUntil([&] { return &At(1, 2) != &broken; }));
  EXPECT_EQ(Components::GameData.star, 2);
  EXPECT_EQ(Ui().m_TextStar->text(), "2");
  EXPECT_FALSE(Ui().m_BtnSkillBreak->interactable());
  EXPECT_EQ(Components::GameData.state, GameState::BREAK_ONE) << "the mode lasts while the refill falls";
  EXPECT_EQ(GameBoard().undoCount, 0) << "a break saves no undo step";

  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.state, GameState::PLAY);
  // Pictures list the top row first while cells count from the bottom, so after[4][2] is cell [0,
  // 2] and after[0][2] is [4, 2].
  const Picture after = CurrentBoard();
  EXPECT_EQ(after[4][2], 1);
  EXPECT_EQ(after[3][2], 2) << "the tiles above fell one cell";
  EXPECT_EQ(after[2][2], 4);
  EXPECT_EQ(after[1][2], 2);
  EXPECT_GE(after[0][2], 1) << "a new tile dropped into the top cell";
  EXPECT_LE(after[0][2], 3);
  EXPECT_EQ(Components::GameData.score, score);
  EXPECT_GT(FillCount(), 0u);
}

TEST_F(SkillControllerTest, TheBreakButtonNeedsTheStarsAndPressedTwiceCostsNothing) {
  SetBoard(kBoard);
  const std::size_t fills = FillCount();
  // One star short, the nearest count that must be refused.
  Components::GameData.star = Cost() - 1;
  PressBreak();
  EXPECT_EQ(Components::GameData.state, GameState::PLAY);
  EXPECT_EQ(FillCount(), fills);

  Components::GameData.star = Cost();
  PressBreak();
  ASSERT_EQ(Components::GameData.state, GameState::BREAK_ONE);
  PressBreak();
  EXPECT_EQ(Components::GameData.state, GameState::PLAY);
  EXPECT_EQ(FillCount(), fills) << "the connectors are drawn again";
  EXPECT_EQ(Components::GameData.star, Cost());
  // Half a second gives a break started by mistake the time to change the board.
  StepFor(0.5f);
  EXPECT_EQ(CurrentBoard(), kBoard);
}

TEST_F(SkillControllerTest, ATapInBreakModeWithTooFewStarsLeavesTheModeWithoutBreaking) {
  SetBoard(kBoard);
  const std::size_t fills = FillCount();
  Components::GameData.star = Cost();
  PressBreak();
  ASSERT_EQ(Components::GameData.state, GameState::BREAK_ONE);
  // Lowered only after the mode is on, since the button would refuse this count. So the check made
  // at the tap is the one under test.
  Components::GameData.star = Cost() - 1;
  TapCell(1, 2);
  EXPECT_EQ(Components::GameData.state, GameState::PLAY);
  EXPECT_EQ(FillCount(), fills);
  StepFor(0.5f);
  EXPECT_EQ(CurrentBoard(), kBoard);
  EXPECT_EQ(Components::GameData.star, Cost() - 1);
}

TEST_F(SkillControllerTest, BreakingTheOnlyHighestTileMovesTheStarMarkers) {
  // The 6 sits at [0, 2]. Once it breaks, its column reads 4, 2, 4, 2 and a new tile from the
  // bottom, so the highest number must be worked out again as 5.
  const Picture board = {{1, 1, 2, 2, 3}, {3, 4, 4, 5, 5}, {1, 1, 2, 2, 3}, {3, 4, 4, 5, 5}, {2, 2, 6, 3, 4}};
  SetBoard(board);
  ASSERT_EQ(GameBoard().maxNumber, 6);
  ASSERT_TRUE(At(0, 2).star->activeSelf());
  Components::GameData.star = Cost();
  PressBreak();
  TapCell(0, 2);
  ASSERT_TRUE(StepUntilAtRest());

  EXPECT_EQ(GameBoard().maxNumber, 5);
  for (std::int32_t row = 0; row < GameBoard().size; ++row)
    for (std::int32_t col = 0; col < GameBoard().size; ++col)
      EXPECT_EQ(At(row, col).star->activeSelf(), At(row, col).number == 5) << "[" << row << ", " << col << "]";
}

TEST_F(SkillControllerTest, NoSecondBreakWhileTheFirstShrinksOrItsRefillFalls) {
  SetBoard(kBoard);
  // Enough for three breaks, so a second one can only be stopped by the break in progress and not
  // by a lack of stars.
  Components::GameData.star = 3 * Cost();
  PressBreak();
  board::Tile& broken = At(1, 2);
  TapCell(1, 2);
  ASSERT_TRUE(Skill().IsBreaking());

  // While the tile shrinks: a tap on another tile and the break button.
  TapCell(3, 0);
  PressBreak();
  EXPECT_EQ(Components::GameData.state, GameState::BREAK_ONE);
  // The cell changes hands when the shrink ends, which marks the start of the refill.
  ASSERT_TRUE(StepUntil([&] { return &At(1, 2) != &broken; }));
  ASSERT_TRUE(Skill().IsBreaking()) << "the refill is falling";

  // While the refill falls: a tap on a falling tile, a tap elsewhere, the button.
  board::Tile& falling = At(4, 2);
  TapCell(4, 2);
  TapCell(3, 0);
  PressBreak();
  EXPECT_EQ(Components::GameData.state, GameState::BREAK_ONE);
  // The same object is still in the cell, so the tap did not replace it.
  EXPECT_EQ(&At(4, 2), &falling);

  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_FALSE(Skill().IsBreaking());
  EXPECT_EQ(Components::GameData.star, 2 * Cost()) << "one break, paid once";
  // Row 1 of the picture is cell row 3, so this is the tapped [3, 0]. Its column lies outside the
  // break and must not have moved.
  EXPECT_EQ(CurrentBoard()[1][0], kBoard[1][0]) << "the tile tapped meanwhile is still there";
  EXPECT_GT(FillCount(), 0u);
}

TEST_F(SkillControllerTest, ARestartDropsABreakThatIsStillShrinking) {
  SetBoard(kBoard);
  Components::GameData.star = Cost();
  PressBreak();
  TapCell(1, 2);
  ASSERT_TRUE(Skill().IsBreaking());
  Raise(Events().GAME_RESTART);
  ASSERT_TRUE(StepUntilAtRest());
  // Outlasts the dropped shrink: if it still ran to its end, it would take the stars or leave a
  // hole in the new board.
  StepFor(0.5f);
  EXPECT_FALSE(Skill().IsBreaking());
  EXPECT_EQ(Components::GameData.star, Cost()) << "a break that never finished costs nothing";
  for (std::int32_t row = 0; row < GameBoard().size; ++row)
    for (std::int32_t col = 0; col < GameBoard().size; ++col)
      EXPECT_NE(GameBoard().tiles(row, col), nullptr) << "[" << row << ", " << col << "]";
}

TEST_F(SkillControllerTest, TheHammerPressedWhileARestartedBoardGrowsInStaysArmed) {
  // Lets the presser find buttons by the name of the event they raise.
  app::ButtonPresser::SetFinder(app::EventButtonLocator::Locate);
  // A failed ASSERT inside ends only this lambda, so the loop below asks HasFatalFailure before it
  // goes on.
  const auto press = [](const char* event) {
    // A frame first, so that a panel opened by the last press is laid out: before that,
    // its buttons all sit at its centre.
    engine::FrameLoop::Step();
    std::string why;
    ASSERT_TRUE(app::ButtonPresser::Press(event, why)) << event << ": " << why;
    engine::FrameLoop::Step();
  };
  // The lambdas are kept as plain function pointers and so can capture nothing; press is handed to
  // them as an argument.
  const struct {
    const char* route;
    void (*restart)(decltype(press)&);
  } routes[] = {
      {"from the pause panel",
       [](decltype(press)& tap) {
         tap("UI_PAUSE");
         tap("UI_RESTART");
       }},
      {"from the game-over screen",
       [](decltype(press)& tap) {
         // The one pair merges into a 4 that nothing matches, and the tile dropped in
         // above it (1 to 3) meets only 4, 5 and 6: the refill leaves the board stuck.
         SetBoard({{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}});
         TapCell(3, 2);
         ASSERT_TRUE(StepUntil([] { return Components::GameData.state == GameState::NONE; }));
         // The end screens take taps only after a moment.
         StepFor(1.0f);
         tap("UI_MORE_STAR_NO");
         StepFor(1.0f);
         tap("UI_RESTART");
       }},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.route);
    ASSERT_TRUE(StepUntilAtRest());
    Components::GameData.star = Cost();
    Ui().UpdateStar();
    r.restart(press);
    if (HasFatalFailure()) return;
    // Set again after the route, so that the button is enabled whatever happened on the way and
    // the 0 at the end means one break paid.
    Components::GameData.star = Cost();
    Ui().UpdateStar();
    ASSERT_TRUE(Spawn().IsBoardAppearing());
    Tap(*Ui().m_BtnSkillBreak);
    // Checked again because the tap may itself run frames; if the board had finished growing, the
    // case would no longer be tested.
    ASSERT_TRUE(Spawn().IsBoardAppearing()) << "pressed while the board grows in";
    EXPECT_EQ(Components::GameData.state, GameState::BREAK_ONE);

    ASSERT_TRUE(StepUntil([] { return !Spawn().IsBoardAppearing(); }));
    EXPECT_EQ(Components::GameData.state, GameState::BREAK_ONE) << "the board stands, the hammer still armed";
    EXPECT_EQ(FillCount(), 0u);
    // A break removes one tile and its refill adds one, so the count must come out the same.
    const std::size_t tiles = Components::MapTile.Count();
    TapCell(2, 2);
    EXPECT_TRUE(Skill().IsBreaking()) << "the next tap breaks, it does not merge";
    EXPECT_EQ(GameBoard().undoCount, 0);
    ASSERT_TRUE(StepUntilAtRest());
    EXPECT_EQ(Components::GameData.star, 0);
    EXPECT_EQ(Components::MapTile.Count(), tiles);
  }
}

// The counterpart of the test above: a hammer armed before the restart is dropped, while one armed
// after it stays.
TEST_F(SkillControllerTest, ARestartPutsTheArmedHammerDown) {
  Components::GameData.star = Cost();
  PressBreak();
  ASSERT_EQ(Components::GameData.state, GameState::BREAK_ONE);
  Raise(Events().GAME_RESTART);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.state, GameState::PLAY);
  EXPECT_EQ(Components::GameData.star, Cost());
}

}  // namespace
