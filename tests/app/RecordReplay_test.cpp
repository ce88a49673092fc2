#include "app/RecordReplay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "app/automation/AutoPlayer.h"
#include "app/automation/ButtonPresser.h"
#include "app/automation/EventButtonLocator.h"
#include "board/GameRecord.h"
#include "board/RulesGame.h"
#include "engine/core/Application.h"
#include "engine/io/Json.h"
#include "framework/EventParam.h"
#include "framework/Systems.h"
#include "support/GameSceneFixture.h"

namespace {

using board::GameRecord;
using board::GameState;
using board::RecordAction;
using board::RulesGame;
using framework::Components;

board::Grid<std::int32_t> LiveNumbers() {
  const board::Board& live = Components::GameBoard;
  board::Grid<std::int32_t> numbers(live.size, live.size);
  for (std::int32_t r = 0; r < live.size; ++r)
    for (std::int32_t c = 0; c < live.size; ++c) numbers(r, c) = live.tiles(r, c)->number;
  return numbers;
}

std::string LiveRecord() {
  const std::optional<std::string> text = framework::Systems::Record().Text();
  return text ? *text : "(no record)";
}

GameRecord Parsed(const std::string& text) {
  auto parsed = GameRecord::Parse(text);
  EXPECT_TRUE(std::holds_alternative<GameRecord>(parsed)) << text;
  return std::holds_alternative<GameRecord>(parsed) ? std::get<GameRecord>(parsed) : GameRecord{};
}

// What a live game was when it ended, and its record then and after the answer to the offer.
struct LiveEnd {
  std::string atGameOver;
  std::string final;
  board::Grid<std::int32_t> numbers;
  std::int32_t score = 0;
  std::int32_t maxNumber = 0;
  std::int32_t stars = 0;
  std::int32_t finalStars = 0;
  bool closed = false;
};

class LiveRecordTest : public testsupport::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    app::ButtonPresser::SetFinder(app::EventButtonLocator::Locate);
  }
  void TearDown() override {
    engine::Application::ResetQuit();
    engine::Application::SetEditor(false);
    GameSceneFixture::TearDown();
  }

  static void Raise(const framework::EventObject* gameEvent) { Hub().RaiseEvent(gameEvent, framework::EventParam()); }

  // The replayed game of the live record so far, checked against the live board.
  static void ExpectReplayIsLive(const std::string& step) {
    const std::string text = LiveRecord();
    const auto replayed = app::RecordReplay::Replay(text);
    ASSERT_TRUE(std::holds_alternative<RulesGame>(replayed)) << step << ": " << std::get<std::string>(replayed);
    const RulesGame& game = std::get<RulesGame>(replayed);
    EXPECT_EQ(game.numbers(), LiveNumbers()) << step << ": " << text;
    EXPECT_EQ(game.score(), Components::GameData.score) << step;
    EXPECT_EQ(game.stars(), Components::GameData.star) << step;
  }

  // Autoplayed games until count of them have ended, each with its live end.
  static std::vector<LiveEnd> AutoplayGames(std::size_t count) {
    std::vector<LiveEnd> ends;
    Hub().ListenEvent(Events().GAME_OVER, [&ends](framework::EventParam) {
      LiveEnd end;
      end.atGameOver = end.final = LiveRecord();
      end.numbers = LiveNumbers();
      end.score = Components::GameData.score;
      end.maxNumber = GameBoard().maxNumber;
      end.stars = end.finalStars = Components::GameData.star;
      ends.push_back(std::move(end));
    });
    app::AutoPlayer player(1 << 30, false);
    // Frames of a tenth of a second: the animations take fewer of them, and the rules
    // state after each settled move is the same whatever they take.
    for (long frame = 0; frame < 1000L * static_cast<long>(count) && !engine::Application::isQuitting(); ++frame) {
      player.BeforeFrame();
      engine::FrameLoop::Step(0.1f);
      player.AfterFrame();
      // Until the next deal the record grows only by the answer to the offer.
      if (!ends.empty() && !ends.back().closed) {
        const std::string now = LiveRecord();
        if (now.rfind(ends.back().atGameOver, 0) == 0) {
          ends.back().final = now;
          ends.back().finalStars = Components::GameData.star;
        } else {
          ends.back().closed = true;
          if (ends.size() == count) break;
        }
      }
    }
    return ends;
  }
};

TEST_F(LiveRecordTest, TheRecordOfEachOf200AutoplayedGamesReplaysToItsLiveEnd) {
  const std::vector<LiveEnd> ends = AutoplayGames(200);
  ASSERT_EQ(ends.size(), 200u);
  std::size_t answered = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const LiveEnd& end = ends[i];
    const std::string where = "game " + std::to_string(i + 1) + ": " + end.final;
    for (const std::string& text : {end.atGameOver, end.final}) {
      const auto replayed = app::RecordReplay::Replay(text);
      ASSERT_TRUE(std::holds_alternative<RulesGame>(replayed)) << where << ": " << std::get<std::string>(replayed);
      const RulesGame& game = std::get<RulesGame>(replayed);
      EXPECT_EQ(game.state(), GameState::NONE) << where;
      EXPECT_EQ(game.numbers(), end.numbers) << where;
      EXPECT_EQ(game.score(), end.score) << where;
      EXPECT_EQ(game.topTile(), end.maxNumber) << where;
      EXPECT_EQ(game.moves(), static_cast<std::int32_t>(Parsed(end.atGameOver).actions.size())) << where;
      EXPECT_EQ(game.stars(), text == end.final ? end.finalStars : end.stars) << where;
    }
    if (end.final != end.atGameOver) ++answered;
  }
  // The built-in player turns the offer down wherever it shows.
  EXPECT_GT(answered, 0u);
}

// The game's state after a record, or nothing when the record is refused.
std::optional<std::tuple<board::Grid<std::int32_t>, std::int32_t, std::int32_t, GameState>> EndOf(
    const GameRecord& record) {
  const auto replayed = RulesGame::Replay(record);
  if (std::holds_alternative<std::string>(replayed)) return std::nullopt;
  const RulesGame& game = std::get<RulesGame>(replayed);
  return std::tuple(game.numbers(), game.score(), game.stars(), game.state());
}

GameRecord Prefix(const GameRecord& record, std::size_t count) {
  GameRecord prefix = record;
  prefix.actions.resize(count);
  return prefix;
}

// Whether two cells hold one group: equal numbers joined through orthogonal neighbours.
bool SameGroup(const board::Grid<std::int32_t>& numbers, RecordAction a, RecordAction b) {
  std::vector<std::pair<std::int32_t, std::int32_t>> queue{{a.row, a.col}};
  std::vector<bool> seen(numbers.cells().size(), false);
  seen[static_cast<std::size_t>(a.row * numbers.cols() + a.col)] = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const auto [r, c] = queue[head];
    if (r == b.row && c == b.col) return true;
    for (const auto& [nr, nc] : {std::pair{r + 1, c}, std::pair{r - 1, c}, std::pair{r, c + 1}, std::pair{r, c - 1}}) {
      if (!numbers.Contains(nr, nc) || numbers(nr, nc) != numbers(r, c)) continue;
      const auto at = static_cast<std::size_t>(nr * numbers.cols() + nc);
      if (seen[at]) continue;
      seen[at] = true;
      queue.emplace_back(nr, nc);
    }
  }
  return false;
}

TEST_F(LiveRecordTest, ARecordWithOneActionChangedReplaysDifferentlyOrIsRefused) {
  const std::vector<LiveEnd> ends = AutoplayGames(12);
  ASSERT_EQ(ends.size(), 12u);
  std::size_t refused = 0;
  std::size_t different = 0;
  for (const LiveEnd& end : ends) {
    const GameRecord record = Parsed(end.atGameOver);
    // A merge in the middle, where later taps follow it, and the last one.
    for (const std::size_t at : {record.actions.size() / 2, record.actions.size() - 1}) {
      const board::Grid<std::int32_t> before = std::get<RulesGame>(RulesGame::Replay(Prefix(record, at))).numbers();
      // Every other tap, a break and an undo in the place of one merge.
      std::vector<RecordAction> others = {RecordAction::Break(0, 0), RecordAction::Undo()};
      for (std::int32_t r = 0; r < record.size; ++r)
        for (std::int32_t c = 0; c < record.size; ++c)
          if (RecordAction::Tap(r, c) != record.actions[at]) others.push_back(RecordAction::Tap(r, c));
      for (const RecordAction& other : others) {
        GameRecord changed = record;
        changed.actions[at] = other;
        if (!EndOf(changed)) {
          ++refused;
          continue;
        }
        // Another tile of the same group merges the same tiles, sometimes to the same board;
        // anything else leads somewhere else at once, and to another end.
        if (other.kind == RecordAction::Kind::Tap && SameGroup(before, record.actions[at], other)) continue;
        const std::string what =
            other.Describe() + " in place of " + record.actions[at].Describe() + " in " + end.atGameOver;
        EXPECT_NE(EndOf(Prefix(changed, at + 1)), EndOf(Prefix(record, at + 1))) << what;
        EXPECT_NE(EndOf(changed), EndOf(record)) << what;
        ++different;
      }
    }
  }
  // Most changes leave later taps on lone tiles, or a break without its stars: refused.
  EXPECT_GT(refused, 0u);
  EXPECT_GT(different, 0u);
}

TEST_F(LiveRecordTest, UndoBreaksAndATakenOfferReplayAsTheyWerePlayed) {
  // Stars for a few breaks, and a new game to record them in its deal; undo without a video.
  Components::GameData.star = 100;
  Raise(Events().GAME_RESTART);
  ASSERT_TRUE(StepUntilAtRest());
  engine::Application::SetEditor(true);
  ASSERT_EQ(Parsed(LiveRecord()).stars, 100);
  ExpectReplayIsLive("the deal");

  const auto mergeFirstGroup = [](const std::string& step) {
    const board::Grid<std::int32_t> numbers = LiveNumbers();
    for (std::int32_t r = 0; r < numbers.rows(); ++r)
      for (std::int32_t c = 0; c < numbers.cols(); ++c)
        if ((numbers.Contains(r + 1, c) && numbers(r + 1, c) == numbers(r, c)) ||
            (numbers.Contains(r, c + 1) && numbers(r, c + 1) == numbers(r, c))) {
          TapCell(r, c);
          ASSERT_TRUE(StepUntil([] {
            return Spawn().IsBoardAtRest() || Components::GameData.state == GameState::NONE;
          })) << step;
          return;
        }
    FAIL() << step << ": no group to merge";
  };
  const auto breakTile = [](std::int32_t row, std::int32_t col, const std::string& step) {
    Raise(Events().PLAY_BREAK_ONE);
    ASSERT_EQ(Components::GameData.state, GameState::BREAK_ONE) << step;
    TapCell(row, col);
    ASSERT_TRUE(StepUntil([] { return Spawn().IsBoardAtRest() || Components::GameData.state == GameState::NONE; }))
        << step;
  };

  mergeFirstGroup("merge 1");
  ExpectReplayIsLive("merge 1");
  mergeFirstGroup("merge 2");
  Raise(Events().PLAY_UNDO);
  ExpectReplayIsLive("undo");
  breakTile(4, 2, "break 1");
  ExpectReplayIsLive("break 1");
  mergeFirstGroup("merge 3");
  breakTile(0, 0, "break 2");
  ExpectReplayIsLive("break 2");
  Raise(Events().PLAY_UNDO);
  ExpectReplayIsLive("undo after a break");
  EXPECT_EQ(Components::GameData.star, 40);

  for (int move = 0; move < 500 && Components::GameData.state != GameState::NONE; ++move)
    mergeFirstGroup("move " + std::to_string(move));
  ASSERT_EQ(Components::GameData.state, GameState::NONE);
  ExpectReplayIsLive("the game over");
  Raise(Events().UI_MORE_STAR_YES);
  ExpectReplayIsLive("the offer taken");
  const GameRecord record = Parsed(LiveRecord());
  ASSERT_FALSE(record.actions.empty());
  EXPECT_EQ(record.actions.back(), RecordAction::Offer(true));
}

TEST(RecordReplayLine, TheResultLineHoldsTheEndOfTheGameInItsOrder) {
  const auto replayed = app::RecordReplay::Replay("  1.s3.n5.k0.u5.b30.\n");
  ASSERT_TRUE(std::holds_alternative<RulesGame>(replayed));
  EXPECT_EQ(app::RecordReplay::ResultLine(std::get<RulesGame>(replayed)),
            R"({"score":0,"topTile":6,"moves":0,"state":1,"board":[[1,1,1,3,5],[1,5,2,2,4],[2,1,1,1,4],[2,1,1,1,1],)"
            R"([6,4,1,1,1]]})");
}

}  // namespace
