// What the hub costs: a whole frame of a scene with 50 controllers and no events (which
// must not touch the heap: "allocs/frame"), the hub's own per-frame dispatch over them,
// and one raise of an event with three handlers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Camera.h"
#include "framework/Controllers.h"
#include "framework/EventController.h"
#include "framework/EventsList.h"
#include "framework/IController.h"
#include "framework/IEventFixedUpdate.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "framework/IEventUpdate.h"
#include "framework/RunState.h"
#include "services/ServicesManager.h"

namespace {

constexpr int kControllers = 50;

// A controller that takes every step and does a little work in each.
class BusyController : public engine::Component,
                       public framework::IController,
                       public framework::IEventListener,
                       public framework::IEventStart,
                       public framework::IEventUpdate,
                       public framework::IEventFixedUpdate {
 public:
  void LocateController() override { framework::Controllers::Add<BusyController>(this); }
  void SetListenEvents(framework::EventController& controller, const framework::EventsList& events) override {
    controller.ListenEvent(events.GAME_INIT, [this](framework::EventParam) { ++m_Work; });
  }
  void BehaviourStart() override {}
  void BehaviourUpdate(float deltaTime) override { m_Elapsed += deltaTime; }
  void BehaviourFixedUpdate(float deltaTime) override { m_Elapsed += deltaTime; }
  bool IsActive() const override { return gameObject()->activeSelf(); }

 private:
  float m_Elapsed = 0.0f;
  int m_Work = 0;
};

framework::EventsList& Events() {
  static framework::EventsList events;
  return events;
}

// Loads a scene of a camera and a hub with kControllers controllers, half of them one
// level further down, and plays a few frames so that every start has run.
framework::EventController* LoadBusyScene() {
  framework::RunState::Reset();
  // As in the game, the hub binds the services as it wakes: the frame measured is the game's.
  services::ServicesManager::ConnectHooks();
  framework::EventController* hub = nullptr;
  engine::SceneManager::Register("busy", [&](engine::Scene&) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* hubObject = engine::GameObject::Create("EventController");
    hub = hubObject->AddComponent<framework::EventController>(&Events());
    for (int i = 0; i < kControllers / 2; ++i) {
      engine::GameObject* outer = engine::GameObject::Create("Controller", hubObject->transform());
      outer->AddComponent<BusyController>();
      engine::GameObject::Create("Inner", outer->transform())->AddComponent<BusyController>();
    }
  });
  engine::SceneManager::LoadSceneNow(0);
  engine::FrameLoop::StepFrames(10);
  return hub;
}

void ReportAllocations(benchmark::State& state, std::uint64_t before, const char* name) {
  const double perIteration = static_cast<double>(bench::AllocationCount() - before) /
                              static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters[name] = perIteration;
}

void BM_FrameOf50ControllersWithoutEvents(benchmark::State& state) {
  const framework::EventController* hub = LoadBusyScene();
  if (hub->updateEvents().size() != kControllers) state.SkipWithError("not every controller was collected");
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine::FrameLoop::Step();
  ReportAllocations(state, before, "allocs/frame");
  framework::RunState::Reset();
}
BENCHMARK(BM_FrameOf50ControllersWithoutEvents);

void BM_HubDispatchOf50Controllers(benchmark::State& state) {
  framework::EventController* hub = LoadBusyScene();
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) hub->Update();
  ReportAllocations(state, before, "allocs/iter");
  framework::RunState::Reset();
}
BENCHMARK(BM_HubDispatchOf50Controllers);

void BM_RaiseEventWithThreeHandlers(benchmark::State& state) {
  framework::EventController* hub = LoadBusyScene();
  std::int64_t sum = 0;
  for (int i = 0; i < 3; ++i)
    hub->ListenEvent(Events().GAME_GET_TARGET,
                     [&sum](framework::EventParam param) { sum += std::any_cast<int>(param.p0); });
  engine::GameObject* sender = hub->gameObject();
  const framework::EventParam param(sender, 12);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    hub->RaiseEvent(Events().GAME_GET_TARGET, param);
    benchmark::DoNotOptimize(sum);
  }
  ReportAllocations(state, before, "allocs/iter");
  framework::RunState::Reset();
}
BENCHMARK(BM_RaiseEventWithThreeHandlers);

}  // namespace

BENCHMARK_MAIN();
