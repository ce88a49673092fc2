#include "ui/DailySwitch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/CommandLine.h"
#include "app/SceneList.h"
#include "app/automation/DailyStateSection.h"
#include "app/automation/UiStateSection.h"
#include "board/DailyBoard.h"
#include "board/RulesGame.h"
#include "engine/ads/AdMediation.h"
#include "engine/ads/AdSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/time/Clock.h"
#include "engine/ui/Input.h"
#include "framework/DailyMode.h"
#include "support/GameSceneFixture.h"
#include "support/Taps.h"
#include "ui/ArtController.h"
#include "ui/DailyResultController.h"
#include "ui/UIController.h"

namespace {

using framework::Components;
using framework::DailyMode;
using testsupport::Picture;

const board::CalendarDay kChristmasEve{2026, 12, 24};
// The 3s merge, and no two neighbours are equal after it: the game is over.
const Picture kLastMove = {{5, 6, 3, 5, 6}, {6, 5, 3, 6, 5}, {1, 2, 1, 2, 1}, {2, 1, 2, 1, 2}, {1, 2, 1, 2, 1}};

// What a game is, for the switch to keep: its board, record and score.
struct Kept {
  Picture board;
  std::optional<std::string> record;
  std::int32_t score = 0;
  bool operator==(const Kept&) const = default;
  friend void PrintTo(const Kept& kept, std::ostream* out) {
    *out << "score " << kept.score << ", record " << kept.record.value_or("none") << ", board";
    for (const auto& line : kept.board) {
      *out << " ";
      for (const std::int32_t number : line) *out << number;
    }
  }
};

// The Daily and Classic buttons of the real game scene, in either art, pressed through
// the real tap path, on Christmas Eve of the game's clock.
class DailySwitchTest : public testsupport::GameSceneFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    Clean();
    // No more-stars offer and no advert before the pause panel: the end is the game-over screen.
    engine::AdSettings settings;
    settings.interstitialReady = false;
    settings.rewardedReady = false;
    engine::AdMediation::SetSettings(settings);
    engine::Clock::SetForTests(engine::Clock::FromLocal(2026, 12, 24, 18, 0, 0));
    app::CommandLine options;
    options.art = GetParam();
    app::SceneList::Register(options);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1));
    ASSERT_TRUE(StepUntilAtRest());
  }

  void TearDown() override {
    engine::Clock::ClearForTests();
    GameSceneFixture::TearDown();
  }

  static ui::UIController& UI() { return *framework::Controllers::Get<ui::UIController>(); }
  static ui::ArtController& Art() { return *dynamic_cast<ui::ArtController*>(UI().artTest()); }
  // The game-over screen's buttons: on the screen itself in the new art, on its card in the old.
  static engine::GameObject* GameOverRoot() {
    engine::GameObject* screen = Art().m_GameOver;
    return screen->FindChild("Card") ? screen->FindChild("Card") : screen;
  }
  static engine::GameObject* PauseCard() { return UI().m_Pause->FindChild("Card"); }

  static Kept Now() { return {CurrentBoard(), framework::Systems::Record().Text(), Components::GameData.score}; }

  static void OpenPause() {
    testsupport::TapCentreOf(*UI().m_InGameUI->FindChild("Pause"));
    engine::FrameLoop::Step();
    ASSERT_EQ(app::UiStateSection::Build()["pause"], true);
  }

  // Taps the named button under root, then lets the scene start again and settle.
  static void Press(engine::GameObject* root, const char* name) {
    engine::GameObject* button = root->FindChild(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->activeInHierarchy()) << name << " is not shown";
    testsupport::TapCentreOf(*button);
    // The scene starts again at the start of the next frame.
    engine::FrameLoop::Step();
    ASSERT_TRUE(StepUntilAtRest());
  }

  static void SwitchFromPause(const char* name) {
    OpenPause();
    Press(PauseCard(), name);
  }

  static void MergeOnce() {
    const std::int32_t before = Components::GameData.score;
    for (std::int32_t cell = 0; cell < GameBoard().size * GameBoard().size; ++cell) {
      TapCell(cell / GameBoard().size, cell % GameBoard().size);
      ASSERT_TRUE(StepUntilAtRest());
      if (Components::GameData.score > before) return;
    }
    FAIL() << "no group on the board";
  }

  static void EndTheGame() {
    SetBoard(kLastMove);
    TapCell(3, 2);
    ASSERT_TRUE(StepUntil([] { return Components::GameData.state == board::GameState::NONE; }));
    engine::FrameLoop::StepFrames(120);
    ASSERT_TRUE(Art().isGameOverShown());
  }

  static void ExpectButtons(engine::GameObject* root, bool daily) {
    EXPECT_EQ(root->FindChild("Daily")->activeSelf(), !daily);
    EXPECT_EQ(root->FindChild("Classic")->activeSelf(), daily);
  }

  static void ExpectMode(bool daily) {
    EXPECT_EQ(app::DailyStateSection::Mode(), daily ? "daily" : "classic");
    ExpectButtons(PauseCard(), daily);
    ExpectButtons(GameOverRoot(), daily);
  }
};

TEST_P(DailySwitchTest, BothGamesAreKeptMidGameWhenSwitchingEitherWay) {
  ExpectMode(false);
  MergeOnce();
  const Kept classic = Now();

  SwitchFromPause("Daily");
  ExpectMode(true);
  EXPECT_EQ(app::DailyStateSection::Daily()["day"], "2026-12-24");
  // Today's board as everyone has it: the day's header and deal, no stars at the deal.
  EXPECT_EQ(framework::Systems::Record().Text(), board::DailyBoard::Header(kChristmasEve).Text());
  EXPECT_EQ(Components::GameBoard.size, board::DailyBoard::kSize);
  EXPECT_EQ(Components::GameData.star, 0);
  const board::RulesGame dealt(board::DailyBoard::Header(kChristmasEve));
  Picture expected;
  for (std::int32_t row = dealt.numbers().rows() - 1; row >= 0; --row) {
    expected.emplace_back();
    for (std::int32_t col = 0; col < dealt.numbers().cols(); ++col)
      expected.back().push_back(dealt.numbers()(row, col));
  }
  EXPECT_EQ(CurrentBoard(), expected);
  MergeOnce();
  const Kept daily = Now();
  EXPECT_EQ(daily.record->rfind("1.d20261224.", 0), 0u) << *daily.record;

  // The classic game's score shows at once, as a restored game's does, not counting up.
  OpenPause();
  testsupport::TapCentreOf(*PauseCard()->FindChild("Classic"));
  engine::FrameLoop::Step();
  EXPECT_EQ(app::UiStateSection::Build()["scoreLabel"], std::to_string(classic.score));
  ASSERT_TRUE(StepUntilAtRest());
  ExpectMode(false);
  EXPECT_EQ(Now(), classic);
  SwitchFromPause("Daily");
  ExpectMode(true);
  EXPECT_EQ(Now(), daily);
}

TEST_P(DailySwitchTest, TheGameOverScreenSwitchesAndTheFinishedGameLeavesItsProgress) {
  MergeOnce();
  const Kept classic = Now();
  SwitchFromPause("Daily");
  EndTheGame();
  // The result card opens over the daily game's end; closed, the end screen offers the classic game back.
  EXPECT_TRUE(framework::Controllers::Get<ui::DailyResultController>()->isShown());
  engine::Input::OnKey("Escape");
  engine::FrameLoop::StepFrames(30);
  EXPECT_FALSE(framework::Controllers::Get<ui::DailyResultController>()->isShown());
  Press(GameOverRoot(), "Classic");
  ExpectMode(false);
  EXPECT_EQ(Now(), classic) << "the classic board waited where it was left";

  // The classic game ends; the daily one, over for today, is dealt again as practice,
  // with no stars at the deal as ever.
  EndTheGame();
  const std::int32_t classicStars = Components::GameData.star;
  Press(GameOverRoot(), "Daily");
  ExpectMode(true);
  EXPECT_EQ(app::DailyStateSection::Daily()["counted"], true);
  EXPECT_EQ(framework::Systems::Record().Text(), board::DailyBoard::Header(kChristmasEve).Text());
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(Components::GameData.star, 0);
  // And the classic game, over when it was left, starts anew with its stars.
  SwitchFromPause("Classic");
  ExpectMode(false);
  EXPECT_EQ(Components::GameData.score, 0);
  EXPECT_EQ(Components::GameData.star, classicStars);
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
}

// A press during a move waits for the move to settle, which is saved with the game it
// belongs to; a hammer armed and waiting for its tile is put down.
TEST_P(DailySwitchTest, APressDuringAMoveWaitsForItAndAnArmedHammerIsPutDown) {
  ui::DailySwitch& dailySwitch = *framework::Controllers::Get<ui::DailySwitch>();
  // A game dealt with the stars for a break, so that its record holds them.
  Components::GameData.star = Data().starSkillBreakRequire;
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  // A tap on the dealt board's first group, so that the record leads to the board.
  const std::int32_t size = GameBoard().size;
  const auto number = [](std::int32_t row, std::int32_t col) { return At(row, col).number; };
  for (std::int32_t cell = 0; cell < size * size && Components::GameData.state == board::GameState::PLAY; ++cell) {
    const std::int32_t row = cell / size;
    const std::int32_t col = cell % size;
    if ((col + 1 < size && number(row, col) == number(row, col + 1)) ||
        (row + 1 < size && number(row, col) == number(row + 1, col)))
      TapCell(row, col);
  }
  ASSERT_EQ(Components::GameData.state, board::GameState::MOVE_DOWN);
  dailySwitch.ToDaily();
  EXPECT_TRUE(dailySwitch.isWaiting());
  EXPECT_EQ(app::DailyStateSection::Mode(), "classic") << "the move was cut short";
  ASSERT_TRUE(StepUntil([] { return app::DailyStateSection::Mode() == "daily"; }));
  EXPECT_FALSE(dailySwitch.isWaiting());
  ASSERT_TRUE(StepUntilAtRest());

  dailySwitch.ToClassic();
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_GT(Components::GameData.score, 0) << "the merge made during the press was kept";
  // Restored with its record, which replays to the board, the score and the stars saved.
  const Kept settled = Now();
  ASSERT_TRUE(settled.record.has_value());

  Hub().RaiseEvent(Events().PLAY_BREAK_ONE, framework::EventParam());
  ASSERT_EQ(Components::GameData.state, board::GameState::BREAK_ONE);
  dailySwitch.ToDaily();
  EXPECT_FALSE(dailySwitch.isWaiting());
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(app::DailyStateSection::Mode(), "daily");
  dailySwitch.ToClassic();
  ASSERT_TRUE(StepUntilAtRest());
  EXPECT_EQ(Components::GameData.state, board::GameState::PLAY);
  EXPECT_EQ(Now(), settled);
  EXPECT_EQ(Components::GameData.star, Data().starSkillBreakRequire) << "no break was paid for";
}

INSTANTIATE_TEST_SUITE_P(Arts, DailySwitchTest, ::testing::Values("new", "old"));

}  // namespace
