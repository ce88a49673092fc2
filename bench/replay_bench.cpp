// What a replay costs: a 500-action game record read from its text and played by the
// rules alone, as --replay and a server checking a score do. The record is made first by a
// player who never lets the game end (it picks a merge that leaves a move, else breaks a
// tile, with stars to spare) and takes a merge back now and then, so that every kind of
// action is in it. One iteration is the whole record on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "app/RecordReplay.h"
#include "board/GameRecord.h"
#include "board/RulesGame.h"

namespace {

using board::GameRecord;
using board::GameState;
using board::RecordAction;
using board::RulesGame;

constexpr std::size_t kActions = 500;

// An action after which the game goes on, or nothing.
std::optional<RecordAction> ActionThatKeepsPlaying(const RulesGame& game, std::int32_t size) {
  for (const RecordAction::Kind kind : {RecordAction::Kind::Tap, RecordAction::Kind::Break}) {
    for (std::int32_t r = 0; r < size; ++r) {
      for (std::int32_t c = 0; c < size; ++c) {
        RulesGame trial = game;
        const RecordAction action{kind, r, c};
        if (trial.Apply(action) == std::nullopt && trial.state() == GameState::PLAY) return action;
      }
    }
  }
  return std::nullopt;
}

std::string LongRecord() {
  GameRecord record;
  record.seed = 7;
  record.stars = 2000000000;
  RulesGame game(record);
  while (record.actions.size() < kActions) {
    if (record.actions.size() % 25 == 24 && game.Apply(RecordAction::Undo()) == std::nullopt) {
      record.actions.push_back(RecordAction::Undo());
      continue;
    }
    const std::optional<RecordAction> next = ActionThatKeepsPlaying(game, record.size);
    if (!next) break;
    game.Apply(*next);
    record.actions.push_back(*next);
  }
  return record.Text();
}

void BM_Replay500Actions(benchmark::State& state) {
  const std::string text = LongRecord();
  const auto check = app::RecordReplay::Replay(text);
  if (std::holds_alternative<std::string>(check)) {
    state.SkipWithError(std::get<std::string>(check).c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(app::RecordReplay::Replay(text));
  state.counters["actions"] = static_cast<double>(std::get<GameRecord>(GameRecord::Parse(text)).actions.size());
  state.counters["moves"] = std::get<RulesGame>(check).moves();
  state.counters["text bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Replay500Actions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
