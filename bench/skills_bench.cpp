// What the two skills cost on the real game scene (headless, 5x5): an undo that puts a
// board's numbers back and redraws its connectors, entering and leaving break-one mode,
// and a whole break from the tap until its refill has landed. "allocs/iter" shows how
// much of it reaches the heap once the pools are warm.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "AllocationCounter.h"
#include "app/scenes/GameScene.h"
#include "board/Board.h"
#include "board/BoardData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "framework/BoardTileSystem.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/RunState.h"
#include "framework/Systems.h"
#include "gameplay/SkillController.h"
#include "gameplay/SpawnController.h"
#include "services/ServicesManager.h"

namespace {

using framework::Components;

const engine::Sprite* Sprites(std::string_view name) {
  static std::map<std::string, engine::Sprite, std::less<>> sprites;
  const auto found = sprites.find(name);
  if (found != sprites.end()) return &found->second;
  engine::Sprite sprite;
  sprite.name = std::string(name);
  sprite.pixelWidth = 192;
  sprite.pixelHeight = 192;
  sprite.pixelsPerUnit = 192.0f;
  return &sprites.emplace(sprite.name, sprite).first->second;
}

gameplay::SpawnController& Spawn() { return *framework::Controllers::Get<gameplay::SpawnController>(); }
gameplay::SkillController& Skill() { return *framework::Controllers::Get<gameplay::SkillController>(); }
framework::BoardTileSystem& Rules() { return framework::Systems::BoardTile(); }

// The benchmark library runs each benchmark more than once: every run starts from a
// clean engine, registry, store and preference file, as a fresh start of the game would.
void Forget() {
  framework::RunState::Reset();
  // The preference file is not run state: emptied here, as a first start finds it.
  engine::PreferenceStore::CloseDefault();
  engine::PreferenceStore::Default().DeleteAll();
  engine::PreferenceStore::Default().Flush();
}

// The game scene with its first board at rest; false when it cannot be built.
bool LoadGameScene(benchmark::State& state) {
  Forget();
  framework::Systems::Record().SetNextSeed(7);
  engine::Debug::SetEnabled(false);
  engine::Screen::SetSize(540, 960);
  services::ServicesManager::ConnectHooks();
  std::string error;
  if (!app::GameScene::Prepare(board::BoardData::PackagedPath(), Sprites, error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  engine::SceneManager::Register("game", app::GameScene::Build);
  if (!engine::SceneManager::LoadSceneNow(0)) {
    state.SkipWithError("the game scene did not load");
    return false;
  }
  for (int frame = 0; frame < 600 && !Spawn().IsBoardAtRest(); ++frame) engine::FrameLoop::Step();
  if (!Spawn().IsBoardAtRest()) {
    state.SkipWithError("the first board never came to rest");
    return false;
  }
  return true;
}

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_Undo(benchmark::State& state) {
  if (!LoadGameScene(state)) return;
  engine::Application::SetEditor(true);
  Rules().SaveToUndo();
  Skill().OnPlayUndo();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    Rules().SaveToUndo();
    Skill().OnPlayUndo();
  }
  ReportAllocations(state, before);
  engine::Application::SetEditor(false);
}
BENCHMARK(BM_Undo);

void BM_BreakModeInAndOut(benchmark::State& state) {
  if (!LoadGameScene(state)) return;
  Components::GameData.star = 1 << 20;
  Skill().OnPlayBreakOne();
  Skill().OnPlayBreakOne();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    Skill().OnPlayBreakOne();
    Skill().OnPlayBreakOne();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_BreakModeInAndOut);

// The frames of one break, from the tap to the landed refill, counted per break.
void BM_WholeBreak(benchmark::State& state) {
  if (!LoadGameScene(state)) return;
  Components::GameData.star = 1 << 20;
  std::int64_t frames = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    Skill().OnPlayBreakOne();
    Skill().OnPlayBreakOne(*Components::GameBoard.tiles(0, 0));
    for (; Skill().IsBreaking() || !Spawn().IsBoardAtRest(); ++frames) engine::FrameLoop::Step();
    if (Components::GameData.state != board::GameState::PLAY) {
      state.SkipWithError("a break ended the game");
      break;
    }
  }
  ReportAllocations(state, before);
  state.counters["frames/iter"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeBreak)->Unit(benchmark::kMillisecond);

}  // namespace

// The player's own data folder is never touched: the game scene saves into a folder of
// this run.
int main(int argc, char** argv) {
  std::string dataFolder = (std::filesystem::temp_directory_path() / "numrise-bench-XXXXXX").string();
  if (mkdtemp(dataFolder.data()) == nullptr) return 1;
  engine::DataFolder::SetOverride(dataFolder);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Forget();
  engine::PreferenceStore::CloseDefault();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
  return 0;
}
