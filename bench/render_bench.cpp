// What the software renderer spends on frames of play: the real game scene with the real
// art at 540 x 960, tapped on the cells of a 5 x 5 grid in the scattered order of the
// benchmark beside Klickety, 18 frames after each tap (0.3 s at 60 frames a second), each
// frame built into a draw list and drawn by the device a window without a GPU uses (its
// picture kept in memory, no X server). Counters per frame: building the list (layout
// included), drawing it, and the heap allocations of both.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "app/art/SpriteAtlas.h"
#include "app/scenes/GameScene.h"
#include "board/Board.h"
#include "board/BoardData.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SoftwareGraphics.h"
#include "engine/ui/Input.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "framework/RunState.h"
#include "gameplay/SpawnController.h"
#include "ui/LessonController.h"

namespace {

constexpr int kFramesPerTap = 18;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

engine::SoftwareGraphics* Device() {
  static std::unique_ptr<engine::SoftwareGraphics> device = []() -> std::unique_ptr<engine::SoftwareGraphics> {
    const std::string font = engine::SdlGraphics::FindFont();
    if (font.empty() || TTF_Init() != 0) return nullptr;
    return std::make_unique<engine::SoftwareGraphics>(nullptr, font, 540, 960);
  }();
  return device.get();
}

bool LoadGameScene() {
  static const bool prepared = [] {
    char folder[] = "/tmp/numrise_render_bench_XXXXXX";
    if (!mkdtemp(folder)) return false;
    engine::DataFolder::SetOverride(folder);
    engine::Debug::SetEcho(false);
    if (!Device()) return false;
    engine::Screen::SetSize(540, 960);
    engine::Graphics::SetCurrent(Device());
    app::art::SpriteAtlas::Build();
    std::string error;
    if (!app::GameScene::Prepare(board::BoardData::PackagedPath(), app::art::SpriteAtlas::Get, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    return true;
  }();
  if (!prepared) return false;
  framework::RunState::Reset();
  engine::PreferenceStore::Default().SetInt(ui::LessonController::LESSON_DONE, 1);
  engine::Random::Seed(7);
  engine::SceneManager::Register("game", app::GameScene::Build);
  if (!engine::SceneManager::LoadSceneNow(0)) return false;
  auto* spawn = framework::Controllers::Get<gameplay::SpawnController>();
  for (int frame = 0; frame < 1200 && spawn && !spawn->IsBoardAtRest(); ++frame) engine::FrameLoop::Step();
  return spawn && spawn->IsBoardAtRest();
}

void Tap(int cell) {
  const board::Board& board = framework::Components::GameBoard;
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(board.gridPos(cell / 5, cell % 5));
  const float y = static_cast<float>(engine::Screen::height()) - screen.y;
  engine::Input::OnPointer(screen.x, y, true, false);
  engine::Input::OnPointer(screen.x, y, false, false);
}

void FramesOfPlay(benchmark::State& state) {
  if (!LoadGameScene()) {
    state.SkipWithError("the game scene did not load (or no font)");
    return;
  }
  engine::SoftwareGraphics& device = *Device();
  // The board at rest drawn once whole, as a window shows it before the first tap.
  engine::FrameLoop::Render(&device);
  device.Present(engine::FrameLoop::drawList());
  double buildUs = 0, drawUs = 0, frames = 0, drawn = 0;
  std::uint64_t allocations = 0;
  int tap = 0;
  for (auto _ : state) {
    Tap((7 * tap++ + 3) % 25);
    for (int f = 0; f < kFramesPerTap; ++f) {
      engine::FrameLoop::Step(1.0f / 60.0f);
      const std::uint64_t before = bench::AllocationCount();
      const Clock::time_point t0 = Clock::now();
      const bool changed = engine::FrameLoop::Render(&device);
      const Clock::time_point t1 = Clock::now();
      if (changed) device.Present(engine::FrameLoop::drawList());
      const Clock::time_point t2 = Clock::now();
      allocations += bench::AllocationCount() - before;
      buildUs += Microseconds(t1 - t0);
      drawUs += Microseconds(t2 - t1);
      frames += 1;
      drawn += changed ? 1 : 0;
    }
  }
  state.counters["buildUsPerFrame"] = buildUs / frames;
  state.counters["drawUsPerFrame"] = drawUs / frames;
  state.counters["framesDrawn"] = drawn / frames;
  state.counters["allocsPerFrame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(FramesOfPlay)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
