// What the interface costs in the real game scene (headless, no drawing device): a frame
// at rest under an open panel, a pause panel opened and closed with its animations, the
// new-goal notice shown and confirmed, and a frame in which a resized window re-fits the
// layout. Heap allocations are counted for each; at rest the target is none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "app/art/SpriteAtlas.h"
#include "app/scenes/GameScene.h"
#include "board/Board.h"
#include "board/BoardData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Screen.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/RunState.h"
#include "framework/Systems.h"
#include "gameplay/SpawnController.h"
#include "services/ServicesManager.h"
#include "ui/UIController.h"

namespace {

using framework::Components;

bool StepUntilAtRest() {
  auto* spawn = framework::Controllers::Get<gameplay::SpawnController>();
  for (int frame = 0; frame < 1200 && spawn; ++frame) {
    if (spawn->IsBoardAtRest()) return true;
    engine::FrameLoop::Step();
  }
  return spawn && spawn->IsBoardAtRest();
}

bool LoadGameScene() {
  static const bool prepared = [] {
    char folder[] = "/tmp/numrise_ui_bench_XXXXXX";
    if (!mkdtemp(folder)) return false;
    engine::DataFolder::SetOverride(folder);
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
  framework::RunState::Reset();
  engine::Screen::SetSize(540, 960);
  framework::Systems::Record().SetNextSeed(7);
  engine::SceneManager::Register("game", app::GameScene::Build);
  return engine::SceneManager::LoadSceneNow(0) && StepUntilAtRest();
}

void Raise(const framework::EventObject* event, std::any p0 = {}) {
  framework::Controllers::Get<framework::EventController>()->RaiseEvent(event,
                                                                        framework::EventParam(nullptr, std::move(p0)));
}

const framework::EventsList& Events() { return *framework::Controllers::Get<framework::EventsList>(); }

void PerIteration(benchmark::State& state, std::uint64_t before, const char* name) {
  state.counters[name] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                            static_cast<double>(state.iterations()));
}

void FrameAtRestUnderThePause(benchmark::State& state) {
  if (!LoadGameScene()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  Raise(Events().UI_PAUSE);
  engine::FrameLoop::StepFrames(30);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine::FrameLoop::Step();
  PerIteration(state, before, "allocsPerFrame");
}
BENCHMARK(FrameAtRestUnderThePause)->Unit(benchmark::kNanosecond);

// One pause and resume, each panel left to finish its animation (30 frames).
void PauseOpenAndClose(benchmark::State& state) {
  if (!LoadGameScene()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    Raise(Events().UI_PAUSE);
    engine::FrameLoop::StepFrames(15);
    Raise(Events().UI_RESUME);
    engine::FrameLoop::StepFrames(15);
  }
  PerIteration(state, before, "allocsPerPause");
}
BENCHMARK(PauseOpenAndClose)->Unit(benchmark::kMicrosecond);

// The notice for a number made, then hidden again, with its burst of sparkles.
void NoticeShownAndHidden(benchmark::State& state) {
  if (!LoadGameScene()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  auto* ui = framework::Controllers::Get<ui::UIController>();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    Raise(Events().GAME_GET_TARGET, std::int32_t{9});
    engine::FrameLoop::StepFrames(15);
    ui->HideGetTarget();
    engine::FrameLoop::Step();
  }
  PerIteration(state, before, "allocsPerNotice");
}
BENCHMARK(NoticeShownAndHidden)->Unit(benchmark::kMicrosecond);

// A frame in which the window changed its shape: the column and the squares re-fit.
void RefitFrame(benchmark::State& state) {
  if (!LoadGameScene()) {
    state.SkipWithError("the game scene did not load");
    return;
  }
  const int sizes[][2] = {{540, 960}, {1280, 720}, {1536, 2048}, {1080, 2340}};
  std::size_t next = 0;
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    engine::Screen::SetSize(sizes[next][0], sizes[next][1]);
    next = (next + 1) % std::size(sizes);
    engine::FrameLoop::Step();
  }
  PerIteration(state, before, "allocsPerFrame");
}
BENCHMARK(RefitFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
