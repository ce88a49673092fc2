// What saving and loading the game costs: one save of the board and the progress record
// (JSON, encryption, flush to the SQLite file) as the data controller makes it and the start-up load (open the store,
// derive the key material, read both records back).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "board/Game.h"
#include "board/Grid.h"
#include "engine/io/PreferenceStore.h"
#include "persistence/GameJson.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/GridJson.h"
#include "persistence/SecurePrefsModule.h"
#include "persistence/SecureStoreSettings.h"
#include "persistence/SecurityPrefs.h"

namespace {

using Grid = board::Grid<std::int32_t>;

// A fresh folder for one benchmark's store, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "numrise-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Path;
};

Grid Board(int size) {
  Grid grid(size, size);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) grid(i, j) = 1 + (i * 7 + j * 3) % 9;
  }
  return grid;
}

board::Game Progress() {
  board::Game game;
  game.lastVersion = "1.0.0";
  game.state = board::GameState::PLAY;
  game.countAppPlay = 42;
  game.score = 123456;
  game.bestScore = 654321;
  game.star = 17;
  game.bestNumber = 12;
  game.targetNumber = 13;
  return game;
}

void CountAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// The save the game makes on pause: board and progress encrypted, then one flush.
void BM_SaveGame(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferenceStore::OpenDefault(folder / "prefs.sqlite");
  persistence::SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
  persistence::GeneralJsonModule json;
  persistence::SecurePrefsModule secure(json);
  const Grid numbers = Board(static_cast<int>(state.range(0)));
  board::Game progress = Progress();
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    ++progress.score;  // every save writes a changed value, as in play
    secure.SetObject("SaveGame", numbers);
    secure.SetObject("SaveData", progress);
    benchmark::DoNotOptimize(secure.Save());
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_SaveGame)->Arg(5)->Arg(8)->Unit(benchmark::kMicrosecond);

// The same two writes without the flush: the JSON and cipher part of a save.
void BM_SaveGameWithoutFlush(benchmark::State& state) {
  BenchFolder folder;
  engine::PreferenceStore::OpenDefault(folder / "prefs.sqlite");
  persistence::SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
  persistence::GeneralJsonModule json;
  persistence::SecurePrefsModule secure(json);
  const Grid numbers = Board(5);
  const board::Game progress = Progress();
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    secure.SetObject("SaveGame", numbers);
    secure.SetObject("SaveData", progress);
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_SaveGameWithoutFlush)->Unit(benchmark::kMicrosecond);

// Start-up: open the store file, derive the key material once, read both records.
void BM_StartUpLoad(benchmark::State& state) {
  BenchFolder folder;
  const auto file = folder / "prefs.sqlite";
  {
    engine::PreferenceStore::OpenDefault(file);
    persistence::SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
    persistence::GeneralJsonModule json;
    persistence::SecurePrefsModule secure(json);
    secure.SetObject("SaveGame", Board(5));
    secure.SetObject("SaveData", Progress());
    // The other entries a played install holds.
    for (int i = 0; i < 20; ++i) engine::PreferenceStore::Default().SetInt("plain" + std::to_string(i), i);
    secure.Save();
  }
  const auto settings = persistence::SecureStoreSettings::Defaults();
  const auto before = bench::AllocationCount();
  for (auto _ : state) {
    engine::PreferenceStore::OpenDefault(file);
    persistence::SecurityPrefs::Configure(settings);
    persistence::GeneralJsonModule json;
    const persistence::SecurePrefsModule secure(json);
    benchmark::DoNotOptimize(secure.GetObject<Grid>("SaveGame"));
    benchmark::DoNotOptimize(secure.GetObject<board::Game>("SaveData"));
  }
  CountAllocations(state, before);
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMicrosecond);

// The key derivation alone (two PBKDF2 runs of 1000 rounds), part of the start-up load.
void BM_KeyDerivation(benchmark::State& state) {
  const auto settings = persistence::SecureStoreSettings::Defaults();
  for (auto _ : state) persistence::SecurityPrefs::Configure(settings);
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
