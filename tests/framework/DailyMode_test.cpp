#include "framework/DailyMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/automation/DailyStateSection.h"
#include "app/automation/StatsStateSection.h"
#include "board/DailyBoard.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Input.h"
#include "framework/RunState.h"
#include "support/GameSceneFixture.h"

namespace {

using framework::Components;
using framework::DailyMode;
using testsupport::Picture;

const board::CalendarDay kChristmasEve{2026, 12, 24};
const board::CalendarDay kChristmas{2026, 12, 25};

// One merge of three 4s at the bottom left (the picture's last line is the bottom row), and no other equal neighbours.
// The last move: the 3s merge, and no two neighbours are equal after it.
const Picture kLastMove = {{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

// The game scene started again on the same store, as a classic run or a daily run of a
// day, with a seed for the classic deal.
class DailyModeTest : public testsupport::GameSceneFixture {
 protected:
  void TearDown() override {
    engine::Clock::ClearForTests();
    GameSceneFixture::TearDown();
  }

  static void Launch(const std::optional<board::CalendarDay>& day, std::uint64_t seed) {
    const std::filesystem::path file = engine::PreferenceStore::Default().File();
    framework::RunState::Reset();
    engine::PreferenceStore::OpenDefault(file);
    framework::Systems::Record().SetNextSeed(seed);
    if (day) DailyMode::Play(*day);
    engine::SceneManager::Register("game", app::GameScene::Build);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    ASSERT_TRUE(StepUntilAtRest()) << "the board never came to rest";
  }

  // A merge on the board as dealt, so that the record goes on to the saved board.
  static void MergeOnce() {
    const std::size_t before = framework::Systems::Record().Text()->size();
    for (std::int32_t cell = 0; cell < GameBoard().size * GameBoard().size; ++cell) {
      TapCell(cell / GameBoard().size, cell % GameBoard().size);
      ASSERT_TRUE(StepUntilAtRest());
      if (framework::Systems::Record().Text()->size() > before) return;
    }
    FAIL() << "no group on the board";
  }

  // Enter on the end screens (the more-stars offer, then the game over) deals again.
  static void NewGame() {
    for (int key = 0; key < 4 && Components::GameData.state != board::GameState::PLAY; ++key) {
      engine::Input::OnKey("Return");
      engine::FrameLoop::StepFrames(90);
    }
    ASSERT_TRUE(StepUntilAtRest());
  }

  static void EndTheGame() {
    SetBoard(kLastMove);
    TapCell(3, 2);
    ASSERT_TRUE(StepUntil([] { return Components::GameData.state == board::GameState::NONE; }));
    engine::FrameLoop::StepFrames(120);
  }
};

TEST_F(DailyModeTest, TheDailyBoardComesFromTheDateAloneAndTheClassicBoardWaitsBesideIt) {
  // A classic game with a move made: its board is saved.
  MergeOnce();
  const Picture classic = CurrentBoard();
  const std::string classicRecord = *framework::Systems::Record().Text();

  struct Case {
    board::CalendarDay day;
    std::uint64_t seed;
  };
  std::vector<Picture> boards;
  for (const Case& c : {Case{kChristmasEve, 1}, Case{kChristmasEve, 99}, Case{kChristmas, 1}}) {
    SCOPED_TRACE(c.day.Text() + " seed " + std::to_string(c.seed));
    Launch(c.day, c.seed);
    boards.push_back(CurrentBoard());
    EXPECT_EQ(framework::Systems::Record().Text(), board::DailyBoard::Header(c.day).Text());
    EXPECT_EQ(Components::GameData.star, 0);
    EXPECT_EQ(Components::GameData.score, 0);
    EXPECT_EQ(app::DailyStateSection::Mode(), "daily");
    EXPECT_EQ(app::DailyStateSection::Daily(),
              engine::Json::parse(R"({"day":")" + c.day.Text() + R"(","counted":false})"));
  }
  EXPECT_EQ(boards[0], boards[1]) << "two seeds, one date";
  EXPECT_NE(boards[0], boards[2]) << "two dates";

  // Back to the classic game: its board, record and score as they were.
  Launch(std::nullopt, 5);
  EXPECT_EQ(CurrentBoard(), classic);
  EXPECT_EQ(framework::Systems::Record().Text(), classicRecord);
  EXPECT_EQ(app::DailyStateSection::Mode(), "classic");
  EXPECT_TRUE(app::DailyStateSection::Daily().is_null());
}

TEST_F(DailyModeTest, ADailyBoardInPlayIsKeptForItsDayAndANewDayDealsItsOwn) {
  Launch(kChristmasEve, 1);
  MergeOnce();
  const Picture played = CurrentBoard();
  const std::int32_t score = Components::GameData.score;
  Launch(kChristmasEve, 2);
  EXPECT_EQ(CurrentBoard(), played);
  EXPECT_EQ(Components::GameData.score, score);
  Launch(kChristmas, 1);
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(framework::Systems::Record().Text(), board::DailyBoard::Header(kChristmas).Text());
}

// The streak over a faked calendar: the game's clock is set to each evening in turn.
TEST_F(DailyModeTest, TheFirstFinishedDailyGameOfADayCountsAndLaterOnesArePractice) {
  struct Evening {
    int day;
    int games;
    std::int32_t streak;
  };
  std::int32_t played = 0;
  for (const Evening& e : {Evening{28, 2, 1}, Evening{29, 1, 2}, Evening{31, 1, 1}}) {
    const engine::Clock::TimePoint evening = engine::Clock::FromLocal(2026, 12, e.day, 21, 0, 0);
    engine::Clock::SetForTests(evening);
    SCOPED_TRACE(DailyMode::Today().Text());
    Launch(DailyMode::Today(), 1);
    // A new run starts on the machine's clock.
    engine::Clock::SetForTests(evening);
    for (int game = 0; game < e.games; ++game) {
      EXPECT_EQ(app::DailyStateSection::Daily()["counted"], game > 0);
      EndTheGame();
      ++played;
      EXPECT_EQ(app::DailyStateSection::Daily()["counted"], true);
      const engine::Json stats = app::StatsStateSection::Build();
      EXPECT_EQ(stats["games"], played);
      EXPECT_EQ(stats["streak"], e.streak) << stats;
      NewGame();
    }
  }
  EXPECT_EQ(app::StatsStateSection::Build()["bestStreak"], 2);
}

}  // namespace
