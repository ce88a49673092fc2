// What the board rules cost: the numbers of a new board, relinking the neighbours after a
// refill, one undo step saved and taken back, and a move's worth of tile records retired
// and re-added through the store. The store and the undo history must not touch the heap
// once warmed up; "allocs/iter" shows it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "AllocationCounter.h"
#include "board/Board.h"
#include "board/Tile.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/RunState.h"
#include "framework/Systems.h"

namespace {

using framework::Components;

constexpr std::int32_t kSize = 5;
constexpr int kTiles = kSize * kSize;

framework::BoardTileSystem& System() { return framework::Systems::BoardTile(); }

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  const double perIteration = static_cast<double>(bench::AllocationCount() - before) /
                              static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["allocs/iter"] = perIteration;
}

// A 5x5 board of plain records in the board's cells.
class MemoryBoard {
 public:
  MemoryBoard() {
    board::Board& b = Components::GameBoard;
    b.size = kSize;
    b.tiles.Resize(kSize, kSize);
    for (int i = 0; i < kTiles; ++i) {
      m_Tiles[static_cast<std::size_t>(i)].number = 1 + i % 6;
      b.tiles(i / kSize, i % kSize) = &m_Tiles[static_cast<std::size_t>(i)];
    }
  }
  ~MemoryBoard() { framework::RunState::Reset(); }

 private:
  std::array<board::Tile, kTiles> m_Tiles;
};

void BM_GetStartNumbers(benchmark::State& state) {
  framework::Systems::Record().Random().Seed(1);
  for (auto _ : state) benchmark::DoNotOptimize(System().GetStartNumbers(kSize));
}
BENCHMARK(BM_GetStartNumbers);

void BM_SetNeighbourTile(benchmark::State& state) {
  const MemoryBoard memoryBoard;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    System().SetNeighbourTile(Components::GameBoard);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_SetNeighbourTile);

void BM_SaveAndLoadUndo(benchmark::State& state) {
  const MemoryBoard memoryBoard;
  Components::GameBoard.InitUndo(5, kSize);
  // Fill the history first, so that every save below shifts a full one.
  for (int i = 0; i < 5; ++i) System().SaveToUndo();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    System().SaveToUndo();
    benchmark::DoNotOptimize(System().LoadFromUndo());
    System().SaveToUndo();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_SaveAndLoadUndo);

// A board's worth of tiles leaves the store (walking the cached list) and comes back
// under new identities, as after a restart; the records come from the pool.
void BM_StoreRemoveAndReAddTiles(benchmark::State& state) {
  std::int32_t nextID = 1;
  for (int i = 0; i < kTiles; ++i) Components::MapTile.AddNew(nextID++);
  const auto cycle = [&nextID] {
    for (const std::int32_t id : Components::MapTile.GetListObjID()) Components::Remove(id);
    for (int i = 0; i < kTiles; ++i) Components::MapTile.AddNew(nextID++)->number = i;
  };
  cycle();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) cycle();
  ReportAllocations(state, before);
  framework::RunState::Reset();
}
BENCHMARK(BM_StoreRemoveAndReAddTiles);

}  // namespace

BENCHMARK_MAIN();
