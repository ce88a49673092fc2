/*
 * Drives the playback of kept games through the real game scene, from the list of best games to
 * the last recorded action. A game is played to its end so that the list holds a genuine record,
 * and the rules alone then work out from that record what the playback must show at its start and
 * finish. Meanwhile another game is in play under the list, and its board, record and state must
 * come through unchanged. A second test fills the store by hand with entries that cannot be
 * played.
 */
#include "ui/ReplayController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "board/GameRecord.h"
#include "board/RulesGame.h"
#include "engine/ui/Button.h"
#include "framework/EventParam.h"
#include "framework/Systems.h"
#include "persistence/BestGames.h"
#include "services/ServicesManager.h"
#include "support/GameSceneFixture.h"
#include "support/Taps.h"
#include "ui/LeaderboardController.h"

namespace {

using board::GameState;
using framework::Components;
using testsupport::Picture;

class ReplayControllerTest : public testsupport::GameSceneFixture {
 protected:
  static ui::LeaderboardController& List() { return *framework::Controllers::Get<ui::LeaderboardController>(); }
  static ui::ReplayController& Playback() { return *framework::Controllers::Get<ui::ReplayController>(); }

  static void Key(const std::string& name) {
    engine::Input::OnKey(name);
    engine::FrameLoop::Step();
  }

  // Taps the first equal pair found, scanning from the bottom row up and from the left, until the
  // state is NONE. The cap of 500 moves keeps a game that does not end from hanging the test.
  static void PlayToTheEnd() {
    for (int move = 0; move < 500 && Components::GameData.state != GameState::NONE; ++move) {
      const Picture board = CurrentBoard();
      const auto n = static_cast<std::int32_t>(board.size());
      bool tapped = false;
      for (std::int32_t r = 0; r < n && !tapped; ++r)
        for (std::int32_t c = 0; c < n && !tapped; ++c) {
          // A Picture lists the top row first while board rows count from the bottom, so in a
          // board of five, row 0 is read from index 4.
          const auto at = [&](std::int32_t row, std::int32_t col) {
            return board[static_cast<std::size_t>(n - 1 - row)][static_cast<std::size_t>(col)];
          };
          // Looking only up and right is enough, since every adjacent pair is met from its lower
          // or left cell.
          if ((r + 1 < n && at(r + 1, c) == at(r, c)) || (c + 1 < n && at(r, c + 1) == at(r, c))) {
            TapCell(r, c);
            tapped = true;
          }
        }
      ASSERT_TRUE(tapped);
      // The last move may end the game instead of bringing the board to rest, so either outcome
      // ends the wait.
      ASSERT_TRUE(StepUntil([] { return Spawn().IsBoardAtRest() || Components::GameData.state == GameState::NONE; }));
    }
    ASSERT_EQ(Components::GameData.state, GameState::NONE);
  }

  // std::get throws if the text does not parse or the rules refuse it, which fails the calling
  // test.
  static board::RulesGame Replayed(const std::string& text) {
    return std::get<board::RulesGame>(
        board::RulesGame::Replay(std::get<board::GameRecord>(board::GameRecord::Parse(text))));
  }
};

TEST_F(ReplayControllerTest, ATapOnAKeptGamePlaysItBackToItsEndAndLeavesTheGameInPlayAlone) {
  PlayToTheEnd();
  ASSERT_FALSE(List().bestGames().games().empty());
  const std::optional<std::string> record = List().bestGames().games()[0].record;
  ASSERT_TRUE(record.has_value());
  const board::RulesGame end = Replayed(*record);

  // A new game in play under the list.
  Hub().RaiseEvent(Events().GAME_RESTART, framework::EventParam());
  ASSERT_TRUE(StepUntilAtRest());
  const Picture live = CurrentBoard();
  const std::optional<std::string> liveRecord = framework::Systems::Record().Text();
  List().Show();
  engine::FrameLoop::StepFrames(30);
  testsupport::TapCentreOf(*List().m_Rows[0].play->gameObject());
  ASSERT_TRUE(Playback().isShown());
  EXPECT_EQ(Playback().step(), 0u);
  // Built from the record without replaying its actions, this holds only the opening numbers.
  const board::RulesGame deal(std::get<board::GameRecord>(board::GameRecord::Parse(*record)));
  EXPECT_EQ(*Playback().shownNumbers(), deal.numbers()) << "the playback starts at the deal";

  // Faster than live: each action a fifth of a second.
  const int frames = static_cast<int>(Playback().steps() * ui::ReplayController::kStepSeconds * 60.0f) + 60;
  ASSERT_TRUE(StepUntil([] { return Playback().step() == Playback().steps(); }, frames));
  EXPECT_EQ(*Playback().shownNumbers(), end.numbers());
  EXPECT_EQ(CurrentBoard(), live) << "the board in play is the player's";
  EXPECT_EQ(framework::Systems::Record().Text(), liveRecord);
  EXPECT_EQ(Components::GameData.state, GameState::PLAY);

  // Escape closes the playback first, then the list.
  Key("Escape");
  EXPECT_FALSE(Playback().isShown());
  EXPECT_TRUE(List().isShown());
  Key("Escape");
  EXPECT_FALSE(List().isShown());
}

TEST_F(ReplayControllerTest, AGameWithoutARecordOrWithOneTheRulesRefuseIsNotPlayed) {
  persistence::BestGames kept;
  kept.Add({900, 9, "2026-12-20", std::nullopt});
  // It reads as a record, but its tap at 0,3 is on a lone tile.
  kept.Add({800, 8, "2026-12-21", "1.s3.n5.k0.u5.b30.D"});
  // The store must be written before the relaunch, because the list under test is the one the new
  // launch loads.
  ASSERT_TRUE(kept.Save(*services::ServicesManager::DataSecure()));
  Relaunch(board::BoardData::PackagedPath());
  ASSERT_TRUE(StepUntilAtRest());
  List().Show();
  engine::FrameLoop::StepFrames(30);
  EXPECT_FALSE(List().m_Rows[0].play->interactable());
  EXPECT_FALSE(List().m_Rows[0].playMark->activeSelf());
  // The mark shows for the second line because a record is there; that the rules refuse it only
  // matters once it is tapped.
  EXPECT_TRUE(List().m_Rows[1].playMark->activeSelf());
  for (const std::size_t line : {0u, 1u}) {
    testsupport::TapCentreOf(*List().m_Rows[line].play->gameObject());
    EXPECT_FALSE(Playback().isShown()) << "line " << line;
    EXPECT_TRUE(List().isShown()) << "line " << line;
  }
}

}  // namespace
