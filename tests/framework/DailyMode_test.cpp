#include "framework/DailyMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "app/automation/DailyStateSection.h"
#include "app/automation/StatsStateSection.h"
#include "app/automation/UiStateSection.h"
#include "board/DailyBoard.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Input.h"
#include "engine/ui/TextLabel.h"
#include "framework/RunState.h"
#include "support/GameSceneFixture.h"
#include "ui/DailyResultController.h"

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

TEST(DailyResult, TheShareTextIsALineAndTheBoardInSquaresFromTheTopRow) {
  board::Grid<std::int32_t> numbers(2, 2);
  // Row 0 is the bottom one.
  numbers(0, 0) = 1;
  numbers(0, 1) = 2;
  numbers(1, 0) = 8;
  numbers(1, 1) = 40;
  EXPECT_EQ(ui::DailyResultController::ShareText("2026-12-24", 40, 1234, 57, numbers, true),
            "numrise daily 2026-12-24: top tile 40, 1234 points in 57 moves\n"
            "\xF0\x9F\x9F\xAB\xE2\xAC\x9B\n"
            "\xE2\xAC\x9C\xF0\x9F\x9F\xA6");
  EXPECT_EQ(ui::DailyResultController::ShareText("2026-12-24", 40, 1234, 57, numbers, false).substr(0, 73),
            "numrise daily 2026-12-24: top tile 40, 1234 points in 57 moves (practice)");
  // Every number from 1 to 9 has a square of its own; above, the last one.
  std::set<std::string> squares;
  for (std::int32_t n = 1; n <= 9; ++n) squares.insert(ui::DailyResultController::Square(n));
  EXPECT_EQ(squares.size(), 9u);
  EXPECT_STREQ(ui::DailyResultController::Square(999), ui::DailyResultController::Square(9));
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
      // The result card waits for the more-stars offer to close rather than lie over it,
      // then opens over the end screen.
      const auto& result = *framework::Controllers::Get<ui::DailyResultController>();
      ASSERT_EQ(app::UiStateSection::Build()["moreStars"], true);
      EXPECT_FALSE(result.isShown());
      engine::Input::OnKey("Return");
      engine::FrameLoop::StepFrames(30);
      EXPECT_EQ(app::UiStateSection::Build()["moreStars"], false);
      EXPECT_TRUE(result.isShown());
      // It says whether the game counted, and its share text the same.
      EXPECT_EQ(result.m_Note->text(),
                game == 0 ? ui::DailyResultController::kCounted : ui::DailyResultController::kPractice);
      EXPECT_EQ(result.m_Streak->text(), std::to_string(e.streak));
      EXPECT_EQ(result.shareText().rfind("numrise daily " + DailyMode::Today().Text() + ": top tile 6, ", 0), 0u)
          << result.shareText();
      EXPECT_EQ(result.shareText().find("(practice)") != std::string::npos, game > 0);
      NewGame();
    }
  }
  EXPECT_EQ(app::StatsStateSection::Build()["bestStreak"], 2);
}

// A new game dealt while the offer is open (a script can) never reaches the game-over
// screen: the card waiting for it stays closed, and nothing is left waiting.
TEST_F(DailyModeTest, ANewGameDealtDuringTheOfferLeavesTheResultCardClosed) {
  const engine::Clock::TimePoint evening = engine::Clock::FromLocal(2026, 12, 24, 21, 0, 0);
  engine::Clock::SetForTests(evening);
  Launch(DailyMode::Today(), 1);
  engine::Clock::SetForTests(evening);
  EndTheGame();
  const auto& result = *framework::Controllers::Get<ui::DailyResultController>();
  ASSERT_EQ(app::UiStateSection::Build()["moreStars"], true);
  ASSERT_TRUE(result.isWaiting());
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  engine::FrameLoop::StepFrames(30);
  EXPECT_FALSE(result.isShown());
  EXPECT_FALSE(result.isWaiting());
}

}  // namespace
