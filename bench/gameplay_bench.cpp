// What the board costs per frame in the real game scene (headless, no drawing device): a
// frame with the board at rest, and a whole move through the tap path, a merge that
// makes a new highest number so that the smallest number vanishes too and fourteen
// tiles drop in. For the move the heaviest single frame is reported beside the average,
// and heap allocations are counted for the frame at rest (the target is none) and for
// the whole move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/art/SpriteAtlas.h"
#include "app/scenes/GameScene.h"
#include "board/Board.h"
#include "board/BoardData.h"
#include "board/Tile.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Input.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/RunState.h"
#include "framework/Systems.h"
#include "gameplay/PlayController.h"
#include "gameplay/SpawnController.h"
#include "services/ServicesManager.h"

namespace {

using framework::Components;

// Rows from the top. The bottom row of 7s merges into an 8, a new highest number, so
// every 1 vanishes with it: 4 slides, 10 vanishing tiles, then 14 tiles fall in.
const std::vector<std::vector<std::int32_t>> kHeavyMove = {
    {1, 6, 1, 6, 1}, {6, 1, 6, 1, 6}, {1, 6, 1, 6, 1}, {6, 1, 6, 1, 6}, {7, 7, 7, 7, 7}};

gameplay::SpawnController& Spawn() { return *framework::Controllers::Get<gameplay::SpawnController>(); }

bool StepUntilAtRest() {
  for (int frame = 0; frame < 1200; ++frame) {
    if (Spawn().IsBoardAtRest()) return true;
    engine::FrameLoop::Step();
  }
  return Spawn().IsBoardAtRest();
}

bool LoadGameScene() {
  static const bool prepared = [] {
    char folder[] = "/tmp/numrise_gameplay_bench_XXXXXX";
    if (!mkdtemp(folder)) return false;
    engine::DataFolder::SetOverride(folder);
    engine::Screen::SetSize(540, 960);
    engine::Debug::SetEcho(false);
    services::ServicesManager::ConnectHooks();
    std::string error;
    if (!app::GameScene::Prepare(board::BoardData::PackagedPath(), app::art::SpriteAtlas::Get, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    return true;
  }();
  if (!prepared) return false;
  // The benchmark library calls a benchmark more than once: each call starts from a clean
  // engine and an empty store.
  framework::RunState::Reset();
  framework::Systems::Record().SetNextSeed(7);
  engine::SceneManager::Register("game", app::GameScene::Build);
  return engine::SceneManager::LoadSceneNow(0) && StepUntilAtRest();
}

// Gives the board at rest these numbers, as the scene tests do.
void SetBoard(const std::vector<std::vector<std::int32_t>>& rows) {
  framework::BoardTileSystem& rules = framework::Systems::BoardTile();
  board::Board& board = Components::GameBoard;
  rules.RemoveAllTileFill();
  for (std::int32_t row = 0; row < board.size; ++row)
    for (std::int32_t col = 0; col < board.size; ++col)
      rules.SetTileNumber(*board.tiles(row, col),
                          rows[static_cast<std::size_t>(board.size - 1 - row)][static_cast<std::size_t>(col)]);
  rules.UpdateMaxNumber();
  rules.UpdateAllColorNumber();
  rules.SetNeighbourTile(board);
  Spawn().ShowTileFill();
}

void TapCell(std::int32_t row, std::int32_t col) {
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(Components::GameBoard.gridPos(row, col));
  const float windowY = static_cast<float>(engine::Screen::height()) - screen.y;
  engine::Input::OnPointer(screen.x, windowY, true, false);
  engine::Input::OnPointer(screen.x, windowY, false, false);
}

void FrameAtRest(benchmark::State& state) {
  if (!LoadGameScene()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  SetBoard(kHeavyMove);
  // A few frames first, so that whatever is made once is made.
  engine::FrameLoop::StepFrames(10);
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine::FrameLoop::Step();
    ++frames;
  }
  state.counters["allocsPerFrame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(FrameAtRest)->Unit(benchmark::kNanosecond);

void HeavyMove(benchmark::State& state) {
  if (!LoadGameScene()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  double heaviest = 0.0;
  double total = 0.0;
  std::int64_t frames = 0;
  std::uint64_t allocations = 0;
  std::uint64_t firstMoveAllocations = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!Spawn().IsBoardAtRest()) {
      // The last refill left no move: a new game, untimed.
      framework::Controllers::Get<framework::EventController>()->RaiseEvent(
          framework::Controllers::Get<framework::EventsList>()->GAME_RESTART, framework::EventParam());
      StepUntilAtRest();
    }
    // Out of reach, so that no new-target notice covers the board.
    Components::GameData.targetNumber = 1000;
    SetBoard(kHeavyMove);
    TapCell(0, 0);
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    do {
      const auto start = std::chrono::steady_clock::now();
      engine::FrameLoop::Step();
      const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
      heaviest = std::max(heaviest, ns);
      total += ns;
      ++frames;
    } while (Components::GameData.state == board::GameState::MOVE_DOWN);
    const std::uint64_t made = bench::AllocationCount() - before;
    if (moves == 0) firstMoveAllocations = made;
    allocations += made;
    ++moves;
  }
  state.counters["heaviestFrameNs"] = heaviest;
  state.counters["averageFrameNs"] = total / static_cast<double>(frames);
  state.counters["framesPerMove"] = static_cast<double>(frames) / static_cast<double>(moves);
  state.counters["allocsPerMove"] = static_cast<double>(allocations) / static_cast<double>(moves);
  // The first move after the scene loaded retires tiles of the first board, which were
  // made before their pool existed.
  state.counters["allocsFirstMove"] = static_cast<double>(firstMoveAllocations);
}
BENCHMARK(HeavyMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
