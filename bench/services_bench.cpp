// What the app shell's services cost while the game runs: a frame in which a location
// request is waiting on a server that does not answer (it must not allocate: the frame
// loop polls the request every frame for as long as it waits), the region lookup of a
// country answer, and a daily-mission read with its new-day check.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PreferenceStore.h"
#include "engine/loop/FrameLoop.h"
#include "framework/RunState.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/PrefsModule.h"
#include "services/DailyMissionModule.h"
#include "services/UserLocationIP.h"

namespace {

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/iter"] = static_cast<double>(bench::AllocationCount() - before) /
                                  static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// A server on 127.0.0.1 that takes connections into its backlog and never answers.
class SilentServer {
 public:
  SilentServer() {
    m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_Socket, 4);
    ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_Host = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~SilentServer() { ::close(m_Socket); }
  const std::string& Host() const { return m_Host; }

 private:
  int m_Socket = -1;
  std::string m_Host;
};

void BM_FrameWhileALocationRequestWaits(benchmark::State& state) {
  framework::RunState::Reset();
  engine::SceneManager::Register("shell", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  auto* runner = engine::GameObject::Create("Services")->AddComponent<engine::Behaviour>();
  const SilentServer server;
  persistence::GeneralJsonModule json;
  engine::WebRequest::Options patient;
  patient.totalTimeout = std::chrono::minutes(10);
  services::UserLocationIP location(runner, json, server.Host(), patient);
  bool answered = false;
  location.RequestInfo([&answered](bool) { answered = true; });
  engine::FrameLoop::StepFrames(30);

  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine::FrameLoop::Step();
  ReportAllocations(state, before);
  if (answered) state.SkipWithError("the silent server answered");
  framework::RunState::Reset();
}
BENCHMARK(BM_FrameWhileALocationRequestWaits);

void BM_GetRegion(benchmark::State& state) {
  persistence::GeneralJsonModule json;
  services::UserLocationIP location(nullptr, json, "http://127.0.0.1:1");
  // The answer is logged when read; the benchmark's output is kept for the numbers.
  engine::Debug::SetEnabled(false);
  // The last region of the table, so the lookup walks all of them.
  location.ReadAnswer("", R"({"countryCode":"SA"})");
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(location.GetRegion());
  ReportAllocations(state, before);
  engine::Debug::SetEnabled(true);
}
BENCHMARK(BM_GetRegion);

void BM_DailyMissionGetValue(benchmark::State& state) {
  const auto file = std::filesystem::temp_directory_path() / ("numrise-bench-missions-" + std::to_string(::getpid()));
  engine::PreferenceStore::OpenDefault(file);
  persistence::GeneralJsonModule json;
  persistence::PrefsModule data(json);
  services::DailyMissionModule missions("missions", "missions_day", 4, data);
  missions.SetConfig({{"merge", 10, true, 50, 5}, {"stars", 3, false, 20, 0}});
  missions.GetValue("merge");
  const std::string key = "merge";
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(missions.GetValue(key));
  ReportAllocations(state, before);
  std::filesystem::remove(file);
}
BENCHMARK(BM_DailyMissionGetValue);

}  // namespace

BENCHMARK_MAIN();
