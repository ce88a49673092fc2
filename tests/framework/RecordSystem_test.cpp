/*
 * Checks that the text record of a game stays in step with the live board through deals, merges,
 * saves and restarts. The tests play in a game scene and read the record back in two ways: Current
 * parses its fields, and ExpectRecordLeadsToTheBoard replays it and compares the numbers and the
 * score. That comparison needs a board at rest, so moves and relaunches are followed by
 * StepUntilAtRest.
 */
#include "framework/RecordSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>

#include "app/RecordReplay.h"
#include "board/GameRecord.h"
#include "board/RulesGame.h"
#include "engine/core/Debug.h"
#include "framework/EventParam.h"
#include "framework/Systems.h"
#include "persistence/DataController.h"
#include "services/ServicesManager.h"
#include "support/GameSceneFixture.h"

namespace {

using board::GameRecord;
using board::GameState;
using framework::Components;

framework::RecordSystem& Recorder() { return framework::Systems::Record(); }

TEST(RecordSystemSeeds, EachGameOfARunTakesTheSeedAfterTheLast) {
  // SplitMix64's first output from 3, as docs/random.md gives it.
  EXPECT_EQ(framework::RecordSystem::SeedAfter(3), 2092789425003139053ull);
  // If zero led to zero, each later game of the run would be dealt from the same seed.
  EXPECT_NE(framework::RecordSystem::SeedAfter(0), 0ull);
}

class RecordSystemTest : public testsupport::GameSceneFixture {
 protected:
  // An empty result means the recorder holds no text. Text that does not parse fails the test, and
  // std::get then throws instead of returning a record.
  static std::optional<GameRecord> Current() {
    const std::optional<std::string> text = Recorder().Text();
    if (!text) return std::nullopt;
    auto parsed = GameRecord::Parse(*text);
    EXPECT_TRUE(std::holds_alternative<GameRecord>(parsed)) << *text;
    return std::get<GameRecord>(parsed);
  }

  // Copies the numbers out of the tiles, so the grid keeps its values when the board changes
  // later. Row 0 is the bottom row.
  static board::Grid<std::int32_t> LiveNumbers() {
    board::Grid<std::int32_t> numbers(GameBoard().size, GameBoard().size);
    for (std::int32_t r = 0; r < numbers.rows(); ++r)
      for (std::int32_t c = 0; c < numbers.cols(); ++c) numbers(r, c) = At(r, c).number;
    return numbers;
  }

  // Merges the first pair found, row by row from the bottom, and waits until it settles.
  static void MergeOnce() {
    const board::Grid<std::int32_t> numbers = LiveNumbers();
    // Looking up and to the right is enough, because a pair of neighbours is met from its lower or
    // its left cell.
    for (std::int32_t r = 0; r < numbers.rows(); ++r)
      for (std::int32_t c = 0; c < numbers.cols(); ++c)
        if ((r + 1 < numbers.rows() && numbers(r + 1, c) == numbers(r, c)) ||
            (c + 1 < numbers.cols() && numbers(r, c + 1) == numbers(r, c))) {
          TapCell(r, c);
          ASSERT_TRUE(StepUntilAtRest());
          return;
        }
    FAIL() << "no pair to merge";
  }

  static void ExpectRecordLeadsToTheBoard() {
    const auto replayed = app::RecordReplay::Replay(*Recorder().Text());
    // The streamed message is evaluated only when the assertion fails, which is when the variant
    // holds the error text.
    ASSERT_TRUE(std::holds_alternative<board::RulesGame>(replayed)) << std::get<std::string>(replayed);
    EXPECT_EQ(std::get<board::RulesGame>(replayed).numbers(), LiveNumbers());
    EXPECT_EQ(std::get<board::RulesGame>(replayed).score(), Components::GameData.score);
  }

  static persistence::DataController& Saves() { return *framework::Controllers::Get<persistence::DataController>(); }

  // The app stops after a save and starts again on the same store, with another seed.
  static void SaveAndStartAgain(const std::optional<board::Grid<std::int32_t>>& forged = std::nullopt) {
    Saves().SaveGame();
    Relaunch(board::BoardData::PackagedPath(), forged);
    // This seed differs from the 7 of the first run, so a random stream restarted from the seed
    // instead of continued from the record would deal other tiles.
    Recorder().SetNextSeed(12345);
    ASSERT_TRUE(StepUntilAtRest());
  }

  static bool Logged(const std::string& text) {
    const auto& lines = engine::Debug::History();
    return std::any_of(lines.begin(), lines.end(),
                       [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  }
};

TEST_F(RecordSystemTest, ADealStartsTheRecordWithTheNextSeedAndTheBoardsSettings) {
  const std::optional<GameRecord> first = Current();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->seed, 7u);
  EXPECT_EQ(first->size, Data().size);
  EXPECT_EQ(first->undoDepth, Data().undoMax);
  EXPECT_EQ(first->breakCost, Data().starSkillBreakRequire);
  EXPECT_EQ(first->stars, 0);
  EXPECT_TRUE(first->actions.empty());
  MergeOnce();
  EXPECT_EQ(Current()->actions.size(), 1u);
  ExpectRecordLeadsToTheBoard();

  // The star count is changed before the restart, so the new record has to take its stars at the
  // deal: 77, not the 0 of the first record.
  Components::GameData.star = 77;
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  const std::optional<GameRecord> second = Current();
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->seed, framework::RecordSystem::SeedAfter(7));
  EXPECT_EQ(second->stars, 77);
  EXPECT_TRUE(second->actions.empty());
}

TEST_F(RecordSystemTest, ARestoredGameGoesOnWithItsRecordAndItsRandomStream) {
  MergeOnce();
  MergeOnce();
  const std::string saved = *Recorder().Text();
  SaveAndStartAgain();
  EXPECT_EQ(Recorder().Text(), saved);
  ExpectRecordLeadsToTheBoard();
  // The tiles that drop in now come from where the record left the stream, not from the
  // new run's seed: the record still leads to the board.
  MergeOnce();
  // Two merges from before the save and one after it: the restored record is continued, not begun
  // again.
  EXPECT_EQ(Current()->actions.size(), 3u);
  ExpectRecordLeadsToTheBoard();
}

TEST_F(RecordSystemTest, ASaveWithoutARecordOrWithAnotherBoardStillLoadsAndPlaysOnWithoutOne) {
  MergeOnce();
  // A save made before records were kept has none.
  Saves().SaveGame();
  const board::Grid<std::int32_t> board = LiveNumbers();
  // An empty value replaces the record after SaveGame has written the whole game, so the next
  // start finds a saved board with no record beside it.
  services::ServicesManager::DataSecure()->SetObject("SaveRecord", std::optional<std::string>());
  services::ServicesManager::DataSecure()->Save();
  Relaunch(board::BoardData::PackagedPath());
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(LiveNumbers(), board);
  EXPECT_EQ(Recorder().Text(), std::nullopt);
  MergeOnce();
  EXPECT_EQ(Recorder().Text(), std::nullopt) << "a game without a record gains none";

  // Its next game has one again.
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  ASSERT_TRUE(Current().has_value());
  ExpectRecordLeadsToTheBoard();

  // A saved board the record does not lead to.
  MergeOnce();
  board::Grid<std::int32_t> forged = LiveNumbers();
  // A 1 becomes 2 and any other number becomes 1, so the corner always differs from the board the
  // record leads to.
  forged(0, 0) = forged(0, 0) == 1 ? 2 : 1;
  // With the history emptied here, the message looked for below must come from the relaunch.
  engine::Debug::ClearHistory();
  SaveAndStartAgain(forged);
  EXPECT_EQ(LiveNumbers(), forged);
  EXPECT_EQ(Recorder().Text(), std::nullopt);
  EXPECT_TRUE(Logged("its record leads to another board"));
}

}  // namespace
