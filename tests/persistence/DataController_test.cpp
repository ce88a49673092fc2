/*
 * Checks what is stored of a game, when it is written and what the next start makes of it. Two
 * records are involved: SaveData holds the progress and SaveGame the board, which becomes null
 * when no board is in play. Most tests change the live game, cause a save through a lifecycle call
 * or an event, and then read the record back or restart the app on the same store file. Later ones
 * forge extreme or unreadable records, watch the database file from a second connection and make
 * it refuse writes. Components::GameData is shared with the running scene, so values are copied
 * wherever the state before a restart is needed.
 */
#include "persistence/DataController.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SaturatingSum.h"
#include "framework/RunState.h"
#include "gameplay/SkillController.h"
#include "persistence/BestGames.h"
#include "persistence/GameJson.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/GridJson.h"
#include "persistence/SecurityPrefs.h"
#include "services/DailyMissionModule.h"
#include "support/GameSceneFixture.h"
#include "ui/ToastController.h"

namespace {

using framework::Components;
using persistence::DataController;
using testsupport::Picture;
using IntGrid = board::Grid<std::int32_t>;

// Stuck after one move: tapping the lower 3 of the middle column ends the game.
const Picture kLastMove = {{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

// A board with a group of three 4s at the bottom left and no other equal neighbours.
const Picture kOneGroup = {{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {4, 4, 4, 2, 1}};

// Adds access to the stored records and a restart of the app within the test process.
class DataControllerTest : public testsupport::GameSceneFixture {
 protected:
  // Hides the fixture's function of the same name, which gives the board configuration; tests that
  // need that one write GameSceneFixture::Data().
  static DataController& Data() { return *framework::Controllers::Get<DataController>(); }
  static persistence::IDataService& Secure() { return *services::ServicesManager::DataSecure(); }
  // Looks for the text anywhere in a line of the log history, so callers need to give just the
  // telling part of a message.
  static bool LogContains(const std::string& text) {
    for (const std::string& line : engine::Debug::History())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  // The stored texts of both records, as the store holds them now.
  static std::vector<std::string> StoredTexts() {
    // These are the decrypted texts, so two results can be compared without regard to how they
    // were encrypted.
    return {persistence::SecurityPrefs::GetSecurityValue("SaveGame"),
            persistence::SecurityPrefs::GetSecurityValue("SaveData")};
  }

  // The board as the saved grid has it: [row][col], row 0 at the bottom.
  static IntGrid BoardGrid() {
    // Reads the live tiles into the form that is saved. A Picture lists its rows the other way
    // round, so the two can't be compared index by index.
    const board::Board& gameBoard = Components::GameBoard;
    IntGrid grid(gameBoard.size, gameBoard.size);
    for (std::int32_t row = 0; row < gameBoard.size; ++row)
      for (std::int32_t col = 0; col < gameBoard.size; ++col) grid(row, col) = gameBoard.tiles(row, col)->number;
    return grid;
  }

  // The app stops without a word (nothing flushed is lost, nothing else survives) and
  // starts again on the same data folder with another random seed.
  void RestartApp(std::uint64_t seed) {
    // Read before the reset, while the open store can still tell its path.
    const std::filesystem::path file = engine::PreferenceStore::Default().File();
    framework::RunState::Reset();
    // The store is the player's and outlives the run: the same file is opened again.
    engine::PreferenceStore::OpenDefault(file);
    // Lines of the run before would otherwise satisfy a later LogContains.
    engine::Debug::ClearHistory();
    // Set before the scene loads, because the board is dealt during the load. Another seed makes
    // it very unlikely that a dealt board equals the old one, so equality means that it was
    // restored.
    framework::Systems::Record().SetNextSeed(seed);
    engine::SceneManager::Register("game", app::GameScene::Build);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    ASSERT_TRUE(StepUntilAtRest()) << "the board never came to rest after the restart";
  }

  // Plays the last move and stops in the frame where the state turns to NONE. Saves made at the
  // end of a game are done by then.
  void EndTheGame() {
    SetBoard(kLastMove);
    TapCell(3, 2);
    ASSERT_TRUE(StepUntil([] { return Components::GameData.state == board::GameState::NONE; }));
  }
};

// With an empty store the game must begin from defaults and report nothing: a missing record is
// normal and not worth a log line.
TEST_F(DataControllerTest, AFirstRunStartsFromTheRecordsDefaults) {
  const board::Game& game = Components::GameData;
  EXPECT_EQ(game.score, 0);
  EXPECT_EQ(game.star, 0);
  EXPECT_EQ(game.bestScore, 0);
  EXPECT_TRUE(game.isSound);
  EXPECT_EQ(game.targetNumber, GameSceneFixture::Data().normalTargetNumber);
  // The first start counts itself, so the count is 1 and not 0.
  EXPECT_EQ(game.countAppPlay, 1);
  EXPECT_EQ(game.lastVersion, engine::Application::version());
  EXPECT_EQ(Data().LastSaveGame(), nullptr);
  EXPECT_EQ(game.state, board::GameState::PLAY);
  EXPECT_FALSE(LogContains("DataController"));
}

// Covers both ways to pause, the one from the system and the button, and the flush that has to
// follow before the app may be stopped.
TEST_F(DataControllerTest, APauseDuringPlayStoresTheBoardAndTheProgress) {
  SetBoard(kOneGroup);
  Components::GameData.score = 77;
  // False means that the app comes back, which must not write anything.
  engine::Lifecycle::SendApplicationPause(false);
  EXPECT_EQ(Data().LastSaveGame(), nullptr) << "a resume saves nothing";
  engine::Lifecycle::SendApplicationPause(true);
  ASSERT_NE(Data().LastSaveGame(), nullptr);
  EXPECT_EQ(*Data().LastSaveGame(), BoardGrid());
  // Rows are stored from the bottom up, so the last line of the picture, 4 4 4 2 1, comes first in
  // the text.
  EXPECT_EQ(persistence::SecurityPrefs::GetSecurityValue("SaveGame"),
            "[[4,4,4,2,1],[2,1,2,1,2],[1,2,1,2,1],[2,1,2,1,2],[1,2,1,2,1]]");
  // A paused app may be ended without further notice, so the values must be in the file by now and
  // not just in memory.
  EXPECT_FALSE(engine::PreferenceStore::Default().HasUnflushedChanges());
  const auto progress = Secure().GetObject<board::Game>("SaveData");
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->score, 77);

  // The pause button saves the same way, into the grid it saved into before.
  const IntGrid* grid = Data().LastSaveGame();
  SetBoard(kLastMove);
  Hub().RaiseEvent(Events().UI_PAUSE, framework::EventParam());
  // The address is the same although the content is new: the saved grid is overwritten in place,
  // so a pointer obtained earlier shows the later board.
  EXPECT_EQ(Data().LastSaveGame(), grid);
  EXPECT_EQ(*Secure().GetObject<IntGrid>("SaveGame"), BoardGrid());
}

// While tiles move or a tile is being chosen, the board and the score need not belong together, so
// a stop at that time must leave the last save alone.
TEST_F(DataControllerTest, APauseOutsidePlayStoresNothing) {
  struct Case {
    const char* name;
    // Brings the game into a state other than PLAY, starting from a board at rest.
    std::function<void()> enter;
  };
  const std::vector<Case> cases = {
      {"tiles falling",
       [] {
         SetBoard(kOneGroup);
         TapCell(0, 0);
       }},
      {"break-one selection", [] { Components::GameData.state = board::GameState::BREAK_ONE; }},
  };
  for (const Case& c : cases) {
    // The first case leaves its tiles falling, so the next one has to wait for them.
    ASSERT_TRUE(StepUntilAtRest()) << c.name;
    c.enter();
    ASSERT_NE(Components::GameData.state, board::GameState::PLAY) << c.name;
    // Writes out what is pending, so that the texts compared later can differ just through the
    // saves under test.
    engine::PreferenceStore::Default().Flush();
    const std::vector<std::string> before = StoredTexts();
    // The board the last settled move saved, if any.
    const auto lastSave = [] { return Data().LastSaveGame() ? std::optional(*Data().LastSaveGame()) : std::nullopt; };
    const std::optional<IntGrid> savedBefore = lastSave();
    // Makes the live progress differ from the stored one; without this a wrong save would write
    // the same text and go unnoticed.
    Components::GameData.score += 1000;
    engine::Lifecycle::SendApplicationPause(true);
    Hub().RaiseEvent(Events().UI_PAUSE, framework::EventParam());
    engine::Lifecycle::SendApplicationQuit();
    EXPECT_EQ(StoredTexts(), before) << c.name;
    EXPECT_EQ(lastSave(), savedBefore) << c.name;
    // Put back by hand, since breaking was entered by hand too and nothing else would end it.
    Components::GameData.state = board::GameState::PLAY;
  }
}

// After a game over there is no board to keep, yet the stars can still grow through the award, so
// a quit has to store the progress alone.
TEST_F(DataControllerTest, OnTheEndScreenAStopKeepsTheProgressButNoBoard) {
  EndTheGame();
  Components::Temp.starAdd = 4;
  Hub().RaiseEvent(Events().UI_MORE_STAR_YES, framework::EventParam());
  // Read after the award was accepted, so the stored value must include it.
  const std::int32_t stars = Components::GameData.star;
  engine::Lifecycle::SendApplicationQuit();
  EXPECT_EQ(Secure().GetObject<board::Game>("SaveData")->star, stars);
  EXPECT_FALSE(Secure().GetObject<IntGrid>("SaveGame"));
  EXPECT_FALSE(engine::PreferenceStore::Default().HasUnflushedChanges());
}

// A board saved during play must not come back after that game has ended, or the player could play
// the ending again.
TEST_F(DataControllerTest, AGameOverDropsTheSavedBoardAndTheNextStartDealsAFreshOne) {
  engine::Lifecycle::SendApplicationPause(true);
  ASSERT_NE(Data().LastSaveGame(), nullptr);
  // The player comes back to the pause panel and resumes.
  engine::Lifecycle::SendApplicationPause(false);
  // The pause put up its panel, so the game is resumed before the last move is tapped.
  Hub().RaiseEvent(Events().UI_RESUME, framework::EventParam());
  EndTheGame();
  EXPECT_EQ(Data().LastSaveGame(), nullptr);
  // The key stays and holds a JSON null, which reads back as no board.
  EXPECT_EQ(persistence::SecurityPrefs::GetSecurityValue("SaveGame"), "null");
  EXPECT_FALSE(Secure().GetObject<IntGrid>("SaveGame"));
  // Copied before the restart, which replaces the board it is compared with.
  const Picture finalBoard = CurrentBoard();
  const std::int32_t stars = Components::GameData.star;

  RestartApp(99);
  EXPECT_EQ(Data().LastSaveGame(), nullptr);
  EXPECT_NE(CurrentBoard(), finalBoard);
  EXPECT_EQ(Components::GameData.star, stars) << "the award was saved with the progress";
  EXPECT_EQ(Components::GameData.countAppPlay, 2);
}

// Gives the progress fields values that differ from their defaults, so that a field left out of
// the record would be noticed after the restart.
TEST_F(DataControllerTest, ARestartOfTheAppRestoresTheBoardAndTheProgress) {
  SetBoard(kOneGroup);
  // Refers to the shared object, which is filled again by the restart, so the checks below read
  // the restored values through the same name.
  board::Game& game = Components::GameData;
  game.score = 120;
  game.bestScore = 300;
  game.star = 9;
  game.isNewBest = true;
  game.isSound = false;
  // Above the highest number on the board, 4, so that no target notice comes in between.
  game.targetNumber = 15;
  const IntGrid saved = BoardGrid();
  engine::Lifecycle::SendApplicationQuit();

  RestartApp(12345);
  EXPECT_EQ(BoardGrid(), saved);
  ASSERT_NE(Data().LastSaveGame(), nullptr);
  EXPECT_EQ(*Data().LastSaveGame(), saved);
  EXPECT_EQ(game.score, 120);
  EXPECT_EQ(game.bestScore, 300);
  EXPECT_EQ(game.star, 9);
  EXPECT_TRUE(game.isNewBest);
  EXPECT_FALSE(game.isSound);
  EXPECT_EQ(game.targetNumber, 15);
  EXPECT_EQ(game.countAppPlay, 2);
  EXPECT_EQ(game.state, board::GameState::PLAY);
}

// Restoring belongs to the start of the app alone. A new game asked for by the player has to drop
// the saved board and the score.
TEST_F(DataControllerTest, ARestartDealsFreshNumbersNotTheSavedBoard) {
  SetBoard(kOneGroup);
  Components::GameData.score = 40;
  engine::Lifecycle::SendApplicationPause(true);
  RestartApp(777);
  // Confirms that the saved board did come back; otherwise the later inequality would prove
  // nothing.
  ASSERT_EQ(CurrentBoard(), kOneGroup);

  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_NE(CurrentBoard(), kOneGroup);
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(Data().LastSaveGame(), nullptr);
  EXPECT_EQ(persistence::SecurityPrefs::GetSecurityValue("SaveGame"), "null");
}

// The count is raised in memory at the start and reaches the store with the next save, so three
// starts, each with a save, store 1, 2 and 3.
TEST_F(DataControllerTest, EveryStartRaisesThePlayCountByOne) {
  std::vector<std::int32_t> stored;
  for (std::uint64_t start = 0; start < 3; ++start) {
    // The first round uses the start that the fixture has already made.
    if (start > 0) RestartApp(start);
    Data().SaveData();
    stored.push_back(Secure().GetObject<board::Game>("SaveData")->countAppPlay);
  }
  EXPECT_EQ(stored, (std::vector<std::int32_t>{1, 2, 3}));
}

// A board is refused for a wrong size as well as for a single number below 1. It is dropped as a
// whole, not repaired.
TEST_F(DataControllerTest, ASavedBoardThatDoesNotFitIsDroppedForAFreshOne) {
  struct Case {
    const char* name;
    IntGrid grid;
  };
  IntGrid small(4, 4);
  IntGrid withZero(5, 5);
  IntGrid withNegative(5, 5);
  // Fills the three grids with a valid pattern of 1 and 2, so that the size or the one number
  // changed below is the sole reason to refuse them.
  for (auto* grid : {&small, &withZero, &withNegative})
    for (std::int32_t row = 0; row < grid->rows(); ++row)
      for (std::int32_t col = 0; col < grid->cols(); ++col) (*grid)(row, col) = 1 + (row + col) % 2;
  withZero(2, 3) = 0;
  withNegative(4, 4) = -3;
  const std::vector<Case> cases = {{"4 x 4", small}, {"a zero", withZero}, {"a negative number", withNegative}};
  std::uint64_t seed = 50;
  for (const Case& c : cases) {
    // Written through the normal service, so the record decrypts and parses well and just its
    // content is at fault.
    Secure().SetObject("SaveGame", c.grid);
    Secure().Save();
    RestartApp(++seed);
    EXPECT_EQ(Data().LastSaveGame(), nullptr) << c.name;
    EXPECT_TRUE(LogContains("DataController: the saved board")) << c.name;
    for (const auto& row : CurrentBoard())
      for (const std::int32_t number : row) EXPECT_GE(number, 1) << c.name;
  }
}

// A progress record that can't be read must lead to the same values as a first run. The play count
// of 1 shows it, because an accepted record would have continued its count.
TEST_F(DataControllerTest, ARejectedOrMalformedProgressRecordReadsAsNothing) {
  for (const std::string stored : {"garbage that is not base64", ""}) {
    engine::PreferenceStore::Default().SetString(persistence::SecurityPrefs::StoredName("SaveData"), stored);
    engine::PreferenceStore::Default().Flush();
    RestartApp(3);
    EXPECT_EQ(Components::GameData.countAppPlay, 1) << stored;
    EXPECT_EQ(Components::GameData.targetNumber, GameSceneFixture::Data().normalTargetNumber) << stored;
  }
  // This text is encrypted correctly but has a word where the score should be a number. The record
  // is refused as a whole.
  persistence::SecurityPrefs::SetSecurityValue("SaveData", "{\"lastVersion\":\"1\",\"score\":\"many\"}");
  engine::PreferenceStore::Default().Flush();
  RestartApp(4);
  EXPECT_EQ(Components::GameData.countAppPlay, 1);
  EXPECT_EQ(Components::GameData.score, 0);
}

// The stars must be in the file when the event returns, because nothing else may save before the
// app is closed.
TEST_F(DataControllerTest, TheMoreStarsAwardIsCreditedAndSavedAtOnce) {
  // Creates the stored record with the stars as they were, so the later comparison shows a change.
  Data().SaveData();
  Components::Temp.starAdd = 6;
  const std::int32_t before = Components::GameData.star;
  Hub().RaiseEvent(Events().UI_MORE_STAR_YES, framework::EventParam());
  EXPECT_EQ(Components::GameData.star, before + 6);
  EXPECT_EQ(Secure().GetObject<board::Game>("SaveData")->star, before + 6);
  EXPECT_FALSE(engine::PreferenceStore::Default().HasUnflushedChanges());
}

// The record written at the end of a game still has its score. The next start has no board to go
// with it, so the score and the new-best mark are reset while the lasting values are kept.
TEST_F(DataControllerTest, QuittingOnTheEndScreenStartsTheNextGameFromNoScore) {
  EndTheGame();
  // A copy, since the shared object is overwritten by the restart.
  const board::Game ended = Components::GameData;
  ASSERT_GT(ended.score, 0);
  ASSERT_TRUE(ended.isNewBest) << "the first game sets the best number";
  engine::Lifecycle::SendApplicationQuit();

  RestartApp(21);
  const board::Game& game = Components::GameData;
  EXPECT_EQ(game.score, 0);
  EXPECT_FALSE(game.isNewBest);
  EXPECT_EQ(game.bestScore, ended.bestScore);
  EXPECT_EQ(game.bestNumber, ended.bestNumber);
  EXPECT_EQ(game.star, ended.star);
  EXPECT_NE(CurrentBoard(), kLastMove);
  // The reset has to reach the store as well; otherwise the old score would still be on record.
  Data().SaveData();
  EXPECT_EQ(Secure().GetObject<board::Game>("SaveData")->score, 0);
}

// The state describes what the scene is doing now, so loading must leave it alone even if the
// record holds another.
TEST_F(DataControllerTest, TheLiveStateIsNotTakenFromTheRecord) {
  board::Game stored = Components::GameData;
  stored.state = board::GameState::BREAK_ONE;
  stored.targetNumber = 15;
  Secure().SetObject("SaveData", stored);
  Components::GameData.state = board::GameState::MOVE_DOWN;
  // Loads the record a second time into a running game. The target shows that the record was
  // taken, and the state shows what was left out of it.
  Data().BehaviourStart();
  EXPECT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
  EXPECT_EQ(Components::GameData.targetNumber, 15);
}

// Compares addresses: users of the registry must get the very object that the scene was built
// with, not a copy.
TEST_F(DataControllerTest, TheBoardConfigurationIsRegistered) {
  EXPECT_EQ(framework::Controllers::Get<const board::BoardData>(), &GameSceneFixture::Data());
}

}  // namespace

namespace {

// The ends of the range that the counts can hold, used to test sums and limits.
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// A save written by hand with the shipped pass phrases: every value a field can hold.
struct ForgedProgressCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; they change the
  // record passed to them.
  void (*forge)(board::Game&);
  // Whether the game takes the record; a record it refuses reads as missing.
  bool taken;
};

// Each record is valid but for the one field that the case changes. The counts may be 0 or more
// and the target 2 to 1000; outside these ranges the whole record is refused.
TEST_F(DataControllerTest, AForgedProgressRecordIsTakenOnlyWithValuesAGameCanReach) {
  const std::vector<ForgedProgressCase> cases = {
      {"negative score", [](board::Game& g) { g.score = -1; }, false},
      {"lowest score", [](board::Game& g) { g.score = kIntMin; }, false},
      {"negative best score", [](board::Game& g) { g.bestScore = -5; }, false},
      {"negative stars", [](board::Game& g) { g.star = kIntMin; }, false},
      {"negative best number", [](board::Game& g) { g.bestNumber = -1; }, false},
      {"negative play count", [](board::Game& g) { g.countAppPlay = -1; }, false},
      {"lowest target", [](board::Game& g) { g.targetNumber = kIntMin; }, false},
      {"target 1", [](board::Game& g) { g.targetNumber = 1; }, false},
      {"target 1001", [](board::Game& g) { g.targetNumber = 1001; }, false},
      {"highest target", [](board::Game& g) { g.targetNumber = kIntMax; }, false},
      {"target 2", [](board::Game& g) { g.targetNumber = 2; }, true},
      {"target 1000", [](board::Game& g) { g.targetNumber = 1000; }, true},
      {"every count at the limit",
       [](board::Game& g) { g.score = g.bestScore = g.star = g.bestNumber = g.countAppPlay = kIntMax; }, true},
  };
  std::uint64_t seed = 70;
  for (const ForgedProgressCase& c : cases) {
    board::Game forged;
    // Two marks to recognise the record by. If it is taken they come back as 12 stars and play 41;
    // if it is refused they are 0 and 1.
    forged.star = 12;
    forged.countAppPlay = 40;
    c.forge(forged);
    Secure().SetObject("SaveData", forged);
    Secure().Save();
    RestartApp(++seed);
    const board::Game& game = Components::GameData;
    // For an accepted record the values must come through unchanged, apart from the play count,
    // which this start raises: 40 becomes 41, and the highest int32 stays as it is.
    if (c.taken) {
      EXPECT_EQ(game.star, forged.star) << c.name;
      // A start without a board in play begins at score 0; the best score is kept.
      EXPECT_EQ(game.bestScore, forged.bestScore) << c.name;
      EXPECT_EQ(game.targetNumber, forged.targetNumber) << c.name;
      // The play count stops at the limit instead of wrapping round.
      EXPECT_EQ(game.countAppPlay, engine::SaturatingSum(forged.countAppPlay, 1)) << c.name;
    } else {
      EXPECT_EQ(game.star, 0) << c.name;
      EXPECT_EQ(game.countAppPlay, 1) << c.name;
      EXPECT_EQ(game.targetNumber, GameSceneFixture::Data().normalTargetNumber) << c.name;
    }
  }
}

// Tests both sides of the limit for a number on the board: 999 is restored and 1000 makes the
// start deal a new board.
TEST_F(DataControllerTest, ASavedBoardWithANumberAbove999IsDroppedAnd999IsKept) {
  const std::vector<std::pair<std::int32_t, bool>> cases = {{999, true}, {1000, false}, {kIntMax, false}};
  std::uint64_t seed = 90;
  for (const auto& [number, kept] : cases) {
    IntGrid grid(5, 5);
    for (std::int32_t row = 0; row < 5; ++row)
      for (std::int32_t col = 0; col < 5; ++col) grid(row, col) = 1 + (row + col) % 2;
    // Placed in the bottom-left cell, which a picture shows in its last line, hence the index
    // [4][0] in the check below.
    grid(0, 0) = number;
    // One pair, so that the board has a move and the game goes on.
    grid(2, 3) = grid(2, 2);
    // A goal above the board's numbers, so that no goal notice holds the board.
    board::Game progress;
    progress.targetNumber = 1000;
    Secure().SetObject("SaveData", progress);
    Secure().SetObject("SaveGame", grid);
    Secure().Save();
    RestartApp(++seed);
    if (kept) {
      ASSERT_NE(Data().LastSaveGame(), nullptr) << number;
      EXPECT_EQ(CurrentBoard()[4][0], number);
    } else {
      EXPECT_EQ(Data().LastSaveGame(), nullptr) << number;
      EXPECT_TRUE(LogContains("outside 1 to 999")) << number;
    }
  }
}

// Score, best score, stars and tile numbers must stop at their limits. A signed sum that overflows
// is undefined in C++ and in practice could turn negative, a value the reader refuses.
TEST_F(DataControllerTest, SumsAtTheLimitOfAForgedSaveStopThere) {
  // One below the limit, so that even a merge of 2 points would pass it.
  Components::GameData.score = kIntMax - 1;
  Components::GameData.bestScore = kIntMax - 1;
  // The goal at its top: no notice in between.
  Components::GameData.targetNumber = board::kMaxTargetNumber;
  SetBoard({{1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {999, 999, 4, 2, 1}});
  // Merges two tiles of 999 in the bottom row. The result has no higher number to go to and stays
  // 999.
  TapCell(0, 0);
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.score, kIntMax);
  EXPECT_EQ(Components::GameData.bestScore, kIntMax);
  EXPECT_EQ(At(0, 0).number, 999) << "a tile stops rising at the top number";
  EXPECT_EQ(Components::GameData.targetNumber, board::kMaxTargetNumber);

  Components::GameData.star = kIntMax;
  // The award of at least one star has no room left, so the total must stay where it is.
  EndTheGame();
  EXPECT_EQ(Components::GameData.star, kIntMax);
  // The largest possible award on top of the largest total, credited directly rather than through
  // the event.
  Components::Temp.starAdd = kIntMax;
  Data().AddMoreStar();
  EXPECT_EQ(Components::GameData.star, kIntMax);
}

// The tiles that have an equal neighbour, each a move.
std::vector<std::pair<std::int32_t, std::int32_t>> Moves() {
  // Uses the neighbour links of the tiles, as they are once a board is at rest; while tiles fall
  // the links may not be up to date.
  std::vector<std::pair<std::int32_t, std::int32_t>> moves;
  const board::Board& gameBoard = Components::GameBoard;
  for (std::int32_t row = 0; row < gameBoard.size; ++row) {
    for (std::int32_t col = 0; col < gameBoard.size; ++col) {
      const board::Tile& tile = *gameBoard.tiles(row, col);
      for (const board::Tile* next : {tile.tileNorth, tile.tileSouth, tile.tileEast, tile.tileWest}) {
        // A tile at the edge has null links. The break enters a tile once even if several of its
        // neighbours are equal, so no tile is more likely to be picked than another.
        if (next && next->number == tile.number) {
          moves.emplace_back(row, col);
          break;
        }
      }
    }
  }
  return moves;
}

// Whatever a game writes, the next start reads: saves forged at the edges of what the
// reader takes (tiles at the top number, the goal at its top or far below the board, every
// count at the int32 limit) are played on, and after every move each record the game has
// written reads back as the game holds it; a restart at the end restores it all.
TEST_F(DataControllerTest, EveryRecordAGameWritesFromAForgedExtremeSaveReadsBack) {
  // The test's own stream for forging and picking moves; the rules keep theirs.
  std::mt19937 pick(24);
  // Picks one of the given values with equal chance, so a value listed twice comes up twice as
  // often: in 997, 998, 999, 999 half the picks are 999. The list must not be empty.
  const auto any = [&pick](std::initializer_list<std::int32_t> values) {
    return *(values.begin() + std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(pick));
  };
  constexpr int kRounds = 12;
  constexpr int kMovesPerRound = 30;
  int moves = 0;
  int gameOvers = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    IntGrid forged(5, 5);
    // Every third round, starting with round 2, mixes low and high numbers; the others stay close
    // to the top, where merges soon reach 999.
    for (std::int32_t row = 0; row < 5; ++row)
      for (std::int32_t col = 0; col < 5; ++col)
        forged(row, col) = round % 3 == 2 ? any({1, 2, 998, 999}) : any({997, 998, 999, 999});
    board::Game progress;
    progress.targetNumber = any({board::kMinTargetNumber, 998, 999, board::kMaxTargetNumber});
    progress.score = any({0, kIntMax - 1, kIntMax});
    // Kept at or above the score, as it is in a real game.
    progress.bestScore = std::max(progress.score, any({0, kIntMax}));
    // With 30 below the limit an award may still fit or may pass it, depending on the stars
    // earned.
    progress.star = any({0, kIntMax - 30, kIntMax});
    progress.countAppPlay = any({0, kIntMax});
    progress.bestNumber = any({0, 999, kIntMax});
    Secure().SetObject("SaveData", progress);
    Secure().SetObject("SaveGame", forged);
    ASSERT_TRUE(Secure().Save());
    RestartApp(500 + static_cast<std::uint64_t>(round));
    ASSERT_NE(Data().LastSaveGame(), nullptr) << "the forged board itself is one the reader takes";

    // The round ends early when the game is over, and also when the board has no equal neighbours
    // left.
    for (int move = 0; move < kMovesPerRound && Components::GameData.state == board::GameState::PLAY; ++move) {
      const auto choices = Moves();
      if (choices.empty()) break;
      const auto [row, col] = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(pick)];
      // Remembered so that a raised target can be recognised after the move.
      const std::int32_t goal = Components::GameData.targetNumber;
      TapCell(row, col);
      ++moves;
      // A game that has ended may still be animating, so the state NONE counts as finished too.
      ASSERT_TRUE(
          StepUntil([] { return Spawn().IsBoardAtRest() || Components::GameData.state == board::GameState::NONE; }));
      // The raised target has put up its notice, which holds back the move test. It is confirmed
      // here as a player would do; otherwise the next tap would come before the board is released.
      if (Components::GameData.targetNumber != goal) {
        Hub().RaiseEvent(Events().UI_NEW_TARGET_OK, framework::EventParam());
        engine::FrameLoop::Step(1.0f / 60.0f);
      }
      // What a pause or a quit would write now, on top of what the move wrote.
      Data().SaveGame();

      const board::Game& game = Components::GameData;
      // An empty result means that the reader refused what the game itself wrote, which is the
      // fault this test looks for.
      const std::optional<board::Game> storedProgress = Secure().GetObject<board::Game>("SaveData");
      ASSERT_TRUE(storedProgress) << "the progress record written after move " << move << " is refused, goal "
                                  << game.targetNumber;
      EXPECT_EQ(storedProgress->targetNumber, game.targetNumber);
      EXPECT_EQ(storedProgress->score, game.score);
      EXPECT_EQ(storedProgress->bestScore, game.bestScore);
      EXPECT_EQ(storedProgress->star, game.star);
      EXPECT_EQ(storedProgress->bestNumber, game.bestNumber);
      // After a game over the board record is null, so it is compared just while the game goes on.
      if (game.state == board::GameState::PLAY) {
        const std::optional<IntGrid> storedBoard = Secure().GetObject<IntGrid>("SaveGame");
        ASSERT_TRUE(storedBoard);
        EXPECT_TRUE(DataController::FitsBoard(*storedBoard, 5)) << "the board written after move " << move;
        EXPECT_EQ(*storedBoard, BoardGrid());
      }
      // The list comes into being with a finished game, so in many rounds there is no key to check
      // yet.
      if (Secure().HasKey(std::string(persistence::BestGames::SAVE_BEST_GAMES))) {
        EXPECT_TRUE(Secure().GetObject<std::vector<persistence::BestGame>>(
            std::string(persistence::BestGames::SAVE_BEST_GAMES)))
            << "the list of best games written after move " << move;
      }
    }
    if (Components::GameData.state == board::GameState::NONE) ++gameOvers;

    const bool inPlay = Components::GameData.state == board::GameState::PLAY;
    // The board, the progress and the state are copied before the restart, which overwrites all
    // three.
    const IntGrid lastBoard = BoardGrid();
    const board::Game lastProgress = Components::GameData;
    RestartApp(900 + static_cast<std::uint64_t>(round));
    // A board that was in play has to come back exactly; after an ended game a new one is dealt
    // and there is nothing to compare.
    if (inPlay) {
      ASSERT_NE(Data().LastSaveGame(), nullptr) << "the board in play did not come back";
      EXPECT_EQ(*Data().LastSaveGame(), lastBoard);
    }
    EXPECT_EQ(Components::GameData.targetNumber, lastProgress.targetNumber) << "the progress did not come back";
    EXPECT_EQ(Components::GameData.star, lastProgress.star);
    EXPECT_EQ(Components::GameData.bestScore, lastProgress.bestScore);
    EXPECT_EQ(Components::GameData.bestNumber, lastProgress.bestNumber);
  }
  // The forged boards are crowded with equal numbers: most rounds play many moves, and
  // some reach the end.
  EXPECT_GT(moves, kRounds * 5);
  EXPECT_GT(gameOvers, 0);
}

// Runs SQL on the store file through a connection of its own, as another program would.
void RunSql(const std::filesystem::path& file, const char* sql) {
  // The database is closed before the result is checked, because a failed assertion returns from
  // the function. One call may hold several statements separated by semicolons.
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  const int result = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
  sqlite3_close(database);
  ASSERT_EQ(result, SQLITE_OK) << sql;
}

// Every row of the store file, read through a connection of its own: what a kill leaves.
std::map<std::string, std::string> FileRows(const std::filesystem::path& file) {
  // Opened read-only, so that watching the file can't change it. The checks are of the EXPECT kind
  // because ASSERT needs a function that returns void.
  std::map<std::string, std::string> rows;
  sqlite3* database = nullptr;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  // With quote the value comes back as an SQL literal, so a text and a number that look alike
  // still differ in the comparison.
  EXPECT_EQ(sqlite3_prepare_v2(database, "SELECT key, quote(value) FROM prefs", -1, &statement, nullptr), SQLITE_OK);
  // The statement is null if it could not be prepared; the loop is then skipped and the map stays
  // empty.
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
        reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
  }
  // Must come before the close: SQLite refuses to close a connection that still has an open
  // statement.
  sqlite3_finalize(statement);
  sqlite3_close(database);
  return rows;
}

// A move is written once, in the frame it settles, with the board and the progress it ended
// on; while its tiles slide, break or fall the file keeps the move before, so that a kill
// at any frame finds a board and a score that belong together.
TEST_F(DataControllerTest, AMoveIsWrittenOnceAsItSettlesAndNeverWhileItsTilesMove) {
  // A move to watch, with what has to happen before it. The setup is kept apart because its own
  // writes must not be counted as writes of the move.
  struct Case {
    const char* name;
    std::function<void()> play;
    // Whether the move ends the game (no board is kept then).
    bool ends;
    // What comes before the move, saved as it goes.
    std::function<void()> before = [] {};
  };
  const std::vector<Case> cases = {
      {"a merge",
       [] {
         SetBoard(kOneGroup);
         TapCell(0, 0);
       },
       false},
      {"a break",
       [] {
         SetBoard(kOneGroup);
         Components::GameData.star = 500;
         Hub().RaiseEvent(Events().PLAY_BREAK_ONE, framework::EventParam());
         TapCell(2, 2);
       },
       false},
      {"a merge that reaches the goal",
       [] {
         SetBoard(kOneGroup);
         Components::GameData.targetNumber = 5;
         TapCell(0, 0);
       },
       false},
      {"the last move",
       [] {
         SetBoard(kLastMove);
         TapCell(3, 2);
       },
       true},
      {"an undo", [] { framework::Controllers::Get<gameplay::SkillController>()->OnPlayUndo(); }, false,
       [] {
         SetBoard(kOneGroup);
         TapCell(0, 0);
         ASSERT_TRUE(StepUntilAtRest());
       }},
  };
  const std::filesystem::path file = engine::PreferenceStore::Default().File();
  ASSERT_FALSE(file.empty());
  // A finished game counts as settled although its tiles may still wobble.
  const auto settled = [] { return Components::GameData.state == board::GameState::NONE || Spawn().IsBoardAtRest(); };
  std::uint64_t seed = 30;
  for (const Case& c : cases) {
    // A restart for each case, so that stars, notices or a finished game of the case before have
    // no effect.
    RestartApp(++seed);
    // No goal on the way but where a case sets one (an earlier case may have moved it).
    Components::GameData.targetNumber = 100;
    // Brings the file up to the live state, including the target just set; otherwise that
    // difference would be written along with the move.
    Data().SaveGame();
    c.before();
    // Taken after the setup and before the move, as the state from which changes are counted.
    std::map<std::string, std::string> last = FileRows(file);
    c.play();
    int writes = 0;
    // Reads the file before stepping, so a write made by the tap itself is seen at frame 0. The
    // end is tested after the comparison, so the write of the settling frame is still counted.
    for (int frame = 0; frame <= kFrameLimit; ++frame) {
      const std::map<std::string, std::string> now = FileRows(file);
      // Counts changes of the file between frames. Board and progress written within one frame
      // count as one, which is what keeps them together if the app is killed.
      if (now != last) {
        ++writes;
        EXPECT_TRUE(settled()) << c.name << ": written while tiles still move, frame " << frame;
        last = now;
      }
      if (settled()) break;
      engine::FrameLoop::Step(1.0f / 60.0f);
    }
    // Also fails when the loop ran out of frames, so a move that doesn't settle isn't taken for a
    // finished one.
    ASSERT_TRUE(settled()) << c.name;
    EXPECT_EQ(writes, 1) << c.name;
    // The write at the end of a move must be complete, with nothing left in memory for a later
    // flush.
    EXPECT_FALSE(engine::PreferenceStore::Default().HasUnflushedChanges()) << c.name;
    const auto progress = Secure().GetObject<board::Game>("SaveData");
    ASSERT_TRUE(progress) << c.name;
    EXPECT_EQ(progress->score, Components::GameData.score) << c.name;
    EXPECT_EQ(progress->star, Components::GameData.star) << c.name;
    EXPECT_EQ(progress->targetNumber, Components::GameData.targetNumber) << c.name;
    // The file must hold either no board, if the move ended the game, or exactly the board on
    // screen.
    if (c.ends) {
      EXPECT_FALSE(Secure().GetObject<IntGrid>("SaveGame")) << c.name;
    } else {
      EXPECT_EQ(persistence::SecurityPrefs::GetSecurityValue("SaveGame"),
                persistence::GeneralJsonModule().ToJson(BoardGrid()))
          << c.name;
    }
  }
}

// A player should be told once that saving fails, not after each move. TakeSaveNotice hands out
// the text and clears it, and a save that works makes the next failure worth a notice again.
TEST_F(DataControllerTest, TheFirstSaveThatFailsLeavesOneNoticeAndTheNextOneComesAfterASaveWorked) {
  const std::filesystem::path file = engine::PreferenceStore::Default().File();
  ASSERT_FALSE(file.empty());
  Data().SaveData();
  EXPECT_EQ(DataController::TakeSaveNotice(), std::nullopt);
  const char* refuse =
      "CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";
  // The trigger aborts an update of the table with the given text, so SQLite reports an error with
  // this message without the disk being full.
  RunSql(file, refuse);
  // A new value, so that the save has something different to write.
  Components::GameData.score = 1;
  Data().SaveData();
  EXPECT_EQ(DataController::TakeSaveNotice(), "Progress can't be saved: database or disk is full");
  // Eighteen more failing saves, each with a changed score, leave no second notice.
  for (int move = 2; move < 20; ++move) {
    Components::GameData.score = move;
    Data().SaveGame();
  }
  EXPECT_EQ(DataController::TakeSaveNotice(), std::nullopt);

  RunSql(file, "DROP TRIGGER refuse");
  // Succeeds now that the trigger is gone, and stores the score of 19 that had stayed in memory.
  Data().SaveData();
  EXPECT_EQ(DataController::TakeSaveNotice(), std::nullopt);
  EXPECT_EQ(Secure().GetObject<board::Game>("SaveData")->score, 19);
  RunSql(file, refuse);
  Components::GameData.score = 20;
  Data().SaveData();
  EXPECT_EQ(DataController::TakeSaveNotice(), "Progress can't be saved: database or disk is full");
  // The database is made writable again and the last score saved, so that nothing unsaved is left
  // behind for the end of the test.
  RunSql(file, "DROP TRIGGER refuse");
  Data().SaveData();
}

// A full disk fails every save of every record alike: the progress after each move, the
// list of best games at each game over, the daily missions. The log says so once, then
// again only when the reason changes or after saving has worked.
TEST_F(DataControllerTest, SavesThatKeepFailingAreLoggedOnceForEveryRecordAlike) {
  const std::filesystem::path file = engine::PreferenceStore::Default().File();
  // A second user of the same store. Its failed saves must fall under the same single log line as
  // those of the game.
  services::DailyMissionModule missions("missions", "missions_day", 5, Secure());
  missions.SetConfig({{"merge", 10, true, 50, 5}});
  // Counts the lines about failed saves by parts of their wording, so both the store's and the
  // modules' messages would be found.
  const auto saveLines = [] {
    int lines = 0;
    for (const std::string& line : engine::Debug::History())
      if (line.find("not written") != std::string::npos || line.find("could not be") != std::string::npos) ++lines;
    return lines;
  };
  // A game here means the last move with its saves, a save of the missions and a restart, so
  // several kinds of record fail in turn.
  const auto playGames = [&](int games) {
    for (int game = 0; game < games; ++game) {
      EndTheGame();
      missions.AddValue("merge", 1);
      missions.SaveData();
      Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
      ASSERT_TRUE(StepUntilAtRest());
    }
  };
  // Both triggers are needed: a record that already has a row may be updated, while one saved for
  // the first time, such as the list of best games, is inserted.
  const auto refuse = [&file](const char* reason) {
    RunSql(file, (std::string("CREATE TRIGGER refuse BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, '") + reason +
                  "'); END; CREATE TRIGGER refuseNew BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, '" + reason +
                  "'); END;")
                     .c_str());
  };
  const auto allow = [&file] { RunSql(file, "DROP TRIGGER refuse; DROP TRIGGER refuseNew;"); };

  engine::Debug::ClearHistory();
  refuse("database or disk is full");
  playGames(4);
  // The history is not cleared between the steps, so the expected count is a running total: 1,
  // then 2, then 3.
  EXPECT_EQ(saveLines(), 1) << "four games on a full disk";
  allow();
  // The triggers are exchanged without a save in between, so the failures go on without a break
  // and just their reason is new.
  refuse("attempt to write a readonly database");
  playGames(2);
  EXPECT_EQ(saveLines(), 2) << "the reason changed";
  allow();
  // One game whose saves succeed. The failures after it have the same reason as before and must be
  // logged again all the same.
  playGames(1);
  refuse("attempt to write a readonly database");
  playGames(2);
  EXPECT_EQ(saveLines(), 3) << "saving worked in between";
  allow();
}

// Follows the notice to the screen. Two failed saves come before the first frame, and together
// they must lead to one toast.
TEST_F(DataControllerTest, ThePlayerSeesTheSaveNoticeOnceAsAToast) {
  const std::filesystem::path file = engine::PreferenceStore::Default().File();
  RunSql(file,
         "CREATE TRIGGER refuse BEFORE UPDATE ON prefs "
         "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;");
  Data().SaveData();
  Data().SaveData();
  // The toast comes up during a frame and not inside the save, so a frame is needed before it can
  // be looked up.
  engine::FrameLoop::Step(1.0f / 60.0f);
  auto* toast = framework::Controllers::Get<ui::ToastController>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "Progress can't be saved: attempt to write a readonly database");
  // Hidden by hand, so that a toast shown later can only be a new one.
  toast->Hide();
  // Ten more failures with a frame after each, which gives a repeated notice the time to appear.
  for (int move = 0; move < 10; ++move) {
    Data().SaveGame();
    engine::FrameLoop::Step(1.0f / 60.0f);
  }
  EXPECT_FALSE(toast->isShown());
  // Lets the store write again before the test is taken down.
  RunSql(file, "DROP TRIGGER refuse");
}

}  // namespace
