/*
 * Runs the script commands for the game, tap-cell, wait-idle and dump-state, against a live board
 * and checks the state dump they share with other tools. Scripts go through a ScriptRunner, which
 * is given one BeforeFrame call ahead of each frame. Malformed lines are refused while loading; a
 * cell off the board or a wait that runs out fails during the run with code 3. Boards are written
 * with the top row first, while cells and the dump count rows from the bottom.
 */
#include "app/automation/GameScriptCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/automation/ScriptRunner.h"
#include "app/automation/StateDump.h"
#include "engine/core/Application.h"
#include "engine/io/Json.h"
#include "support/GameSceneFixture.h"

namespace {

using framework::Components;

class GameScriptCommandsTest : public testsupport::GameSceneFixture {
 protected:
  void SetUp() override {
    testsupport::GameSceneFixture::SetUp();
    app::GameScriptCommands::Define();
  }

  // Runs a script one line per frame until it ends, fails or the limit passes.
  static app::ScriptRunner Run(const std::string& script, int limit = 3000) {
    app::ScriptRunner runner;
    // A load error is a test failure here, so scripts that are meant to be refused call LoadText
    // themselves.
    EXPECT_FALSE(runner.LoadText(script).has_value()) << script;
    // The runner is looked at only between frames, so the frame in which a script ends or fails is
    // still stepped in full.
    for (int frame = 0; frame < limit && !runner.finished() && !runner.failure(); ++frame) {
      runner.BeforeFrame();
      engine::FrameLoop::Step();
    }
    return runner;
  }
};

TEST_F(GameScriptCommandsTest, TapCellMergesTheGroupUnderTheCellAndWaitIdleWaitsForTheRefill) {
  SetBoard({{5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 3, 3}});
  // Only the two 3s at the end of the bottom row touch an equal number. They become a 4 in the
  // tapped cell, 0 4, and score 3 + 3 = 6.
  const app::ScriptRunner runner = Run("tap-cell 0 4\nwait-idle\n");
  EXPECT_TRUE(runner.finished());
  EXPECT_FALSE(runner.failure().has_value());
  EXPECT_TRUE(Spawn().IsBoardAtRest());
  EXPECT_EQ(At(0, 4).number, 4);
  EXPECT_EQ(Components::GameData.score, 6);
}

TEST_F(GameScriptCommandsTest, CellCentresOfTheDumpAreWhereAPlayerTapsThatCell) {
  SetBoard({{5, 6, 5, 6, 5}, {6, 3, 3, 5, 6}, {5, 6, 5, 6, 5}, {6, 5, 6, 5, 6}, {5, 6, 5, 6, 5}});
  const engine::Json centres = app::StateDump::Build()["cellCentres"];
  ASSERT_EQ(centres.size(), 5u);
  ASSERT_EQ(centres[0].size(), 5u);
  // Row 0 is the bottom row, lowest on screen (window pixels grow downwards).
  EXPECT_GT(centres[0][0][1].get<int>(), centres[4][0][1].get<int>());
  // Each centre is a pair of x and y, so index 0 compares columns: column 0 lies left of column 4.
  EXPECT_LT(centres[0][0][0].get<int>(), centres[0][4][0].get<int>());

  // A click of the mouse at the centre given for cell 3 1 merges the pair there.
  const float x = centres[3][1][0].get<float>();
  // Indices run row, column, then axis. Row 3 is the second row listed above, where columns 1 and
  // 2 hold the 3s.
  const float y = centres[3][1][1].get<float>();
  engine::Input::OnPointer(x, y, true, false);
  // Press and release both come before the step, so the whole click falls into one frame.
  engine::Input::OnPointer(x, y, false, false);
  engine::FrameLoop::Step();
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(At(3, 1).number, 4);
}

TEST_F(GameScriptCommandsTest, BadCellsAreRefusedBeforeTheFirstFrameOrWhenOffTheBoard) {
  for (const char* bad : {"tap-cell 1\n", "tap-cell a 2\n", "tap-cell -1 0\n", "dump-state now\n"}) {
    app::ScriptRunner runner;
    EXPECT_TRUE(runner.LoadText(bad).has_value()) << bad;
  }
  // The line is well formed and loads, but rows run from 0 to 4 on this board, so the command
  // fails only when it runs.
  const app::ScriptRunner offBoard = Run("tap-cell 5 0\n");
  ASSERT_TRUE(offBoard.failure().has_value());
  EXPECT_EQ(*offBoard.failure(), 3);
  // A failing script also asks the application to quit; the flag is cleared so that it does not
  // reach later tests.
  engine::Application::ResetQuit();
}

TEST_F(GameScriptCommandsTest, WaitIdleFailsWithCode3WhenTheBoardNeverComesToRest) {
  // In this state the board does not count as at rest, so wait-idle can only run out of frames.
  Components::GameData.state = board::GameState::NONE;
  int frames = 0;
  app::ScriptRunner runner;
  ASSERT_FALSE(runner.LoadText("wait-idle\n").has_value());
  // The bound of 2000 has to stay above kWaitIdleFrames, or the loop would stop before the failure
  // can show.
  while (!runner.failure() && frames < 2000) {
    runner.BeforeFrame();
    engine::FrameLoop::Step();
    ++frames;
  }
  ASSERT_TRUE(runner.failure().has_value());
  EXPECT_EQ(*runner.failure(), 3);
  // The failing BeforeFrame call is still followed by a step and counted, so the failure comes in
  // call number kWaitIdleFrames itself.
  EXPECT_EQ(frames, app::GameScriptCommands::kWaitIdleFrames);
  engine::Application::ResetQuit();
}

TEST_F(GameScriptCommandsTest, DumpStatePrintsOneLineWithTheMembersInOrder) {
  // Every row and column differs from its neighbours, so a flipped or transposed board shows. The
  // last row listed is the bottom one and holds the 9 that maxNumber must report.
  SetBoard({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 7}, {4, 5, 6, 7, 8}, {5, 6, 7, 8, 9}});
  Components::GameData.score = 42;
  Components::Temp.starAdd = 12;
  ::testing::internal::CaptureStdout();
  // Output is captured over the whole run, frames included, so anything else printed to stdout
  // would break the one-line check.
  Run("dump-state\n");
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_FALSE(out.empty());
  // The first line break must be the last character, which rules out both a second line and a
  // missing end of line.
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line";
  const auto dump = engine::JsonParse(out);
  ASSERT_TRUE(dump.has_value()) << out;

  std::vector<std::string> keys;
  for (const auto& member : dump->items()) keys.push_back(member.key());
  // Only the eight fixed members are compared. With fewer than eight, resize fills up with empty
  // strings and the comparison fails.
  keys.resize(8);
  EXPECT_EQ(keys, (std::vector<std::string>{"scene", "state", "board", "game", "maxNumber", "starAdd", "connectors",
                                            "undoCount"}))
      << "sections added by other parts of the game follow these";
  EXPECT_EQ((*dump)["scene"], "game");
  EXPECT_EQ((*dump)["state"], 1);
  EXPECT_EQ((*dump)["board"][0], (engine::Json{5, 6, 7, 8, 9})) << "the bottom row first";
  EXPECT_EQ((*dump)["board"][4][0], 1);
  std::vector<std::string> game;
  for (const auto& member : (*dump)["game"].items()) game.push_back(member.key());
  EXPECT_EQ(game, (std::vector<std::string>{"lastVersion", "state", "countAppPlay", "score", "bestScore", "star",
                                            "isNewBest", "isSound", "bestNumber", "targetNumber"}));
  EXPECT_EQ((*dump)["game"]["score"], 42);
  EXPECT_EQ((*dump)["maxNumber"], 9);
  EXPECT_EQ((*dump)["starAdd"], 12);
  EXPECT_EQ((*dump)["connectors"], 0);
  EXPECT_EQ((*dump)["undoCount"], 0);
}

TEST_F(GameScriptCommandsTest, SectionsComeAfterTheFixedMembersAndAreReplacedInPlace) {
  app::StateDump::AddSection("testFirst", [] { return engine::Json(1); });
  app::StateDump::AddSection("testSecond", [] { return engine::Json(2); });
  // Adding a name again changes its value but not its place: the order stays testFirst,
  // testSecond, and testFirst now gives "one".
  app::StateDump::AddSection("testFirst", [] { return engine::Json("one"); });
  const engine::Json dump = app::StateDump::Build();
  std::vector<std::string> keys;
  for (const auto& member : dump.items()) keys.push_back(member.key());
  const auto first = std::find(keys.begin(), keys.end(), "testFirst");
  const auto undo = std::find(keys.begin(), keys.end(), "undoCount");
  ASSERT_NE(first, keys.end());
  // If undoCount were missing, find would return end(), which is not before first, so this check
  // fails then too.
  EXPECT_LT(undo, first);
  // The next line reads the element after first, so there has to be one.
  ASSERT_NE(first + 1, keys.end());
  EXPECT_EQ(*(first + 1), "testSecond");
  EXPECT_EQ(dump["testFirst"], "one");
}

}  // namespace
