/*
 * Attributes the cost of each game frame to a phase of play and turns the collected figures into
 * one JSON report. OnFrame subtracts the counters left by the last Stamp, asks CurrentPhase what
 * the board is doing, files the deltas in the series that fit, if any, and stamps again as its
 * last step. A move is recognised by comparing the phase now with the one kept from the frame
 * before, and its totals build up until the phase leaves Move.
 */
#include "game/GameProbe.h"

#include <algorithm>

#include "AllocationCounter.h"
#include "board/Game.h"
#include "framework/Components.h"
#include "framework/Controllers.h"
#include "game/ProcessClock.h"
#include "game/Summary.h"
#include "gameplay/PlayController.h"
#include "gameplay/SpawnController.h"
#include "persistence/DataController.h"

namespace bench {
namespace {

// Frames at rest before the saves are timed, so that the board has really settled.
constexpr int kRestFramesBeforeSaves = 30;
// Room for every sample of a long run, so that keeping one never moves the series.
constexpr std::size_t kReservedFrames = 1 << 18;
constexpr std::size_t kReservedMoves = 1 << 14;

constexpr double kNsPerUs = 1000.0;

double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

// The start-up times begin at -1, so a negative value means the moment was never reached and
// becomes null, not a false 0.
engine::Json OrNull(double ms) { return ms < 0.0 ? engine::Json(nullptr) : engine::Json(ms); }

}  // namespace

void GameProbe::Series::Reserve(std::size_t n) {
  threadNs.reserve(n);
  processNs.reserve(n);
  allocations.reserve(n);
}

void GameProbe::Series::Add(double thread, double process, double allocs) {
  threadNs.push_back(thread);
  processNs.push_back(process);
  allocations.push_back(allocs);
}

engine::Json GameProbe::Series::ToJson() const {
  engine::Json json = engine::Json::object();
  json["cpuUs"] = Summary::Of(threadNs).ToJson(kNsPerUs);
  json["processCpuUs"] = Summary::Of(processNs).ToJson(kNsPerUs);
  json["allocations"] = Summary::Of(allocations).ToJson();
  return json;
}

GameProbe::GameProbe(std::int64_t startNs, int saveSamples) : m_StartNs(startNs), m_SaveSamples(saveSamples) {
  m_Rest.Reserve(kReservedFrames);
  m_Move.Reserve(kReservedFrames);
  m_Presented.Reserve(kReservedFrames);
  m_PerMove.Reserve(kReservedMoves);
  m_PerMoveFrames.reserve(kReservedMoves);
  Stamp();
}

void GameProbe::Stamp() {
  m_LastThreadNs = ProcessClock::ThreadCpuNs();
  m_LastProcessNs = ProcessClock::ProcessCpuNs();
  m_LastAllocations = AllocationCount();
}

// Without a spawn controller there is no board to judge, so the frame counts as Other; a missing
// play controller only drops one of the three signs of a move. Movement is tested before rest, so
// Move wins if both hold.
GameProbe::Phase GameProbe::CurrentPhase() {
  const auto* spawn = framework::Controllers::Get<gameplay::SpawnController>();
  if (!spawn) return Phase::Other;
  const auto* play = framework::Controllers::Get<gameplay::PlayController>();
  if (framework::Components::GameData.state == board::GameState::MOVE_DOWN || (play && play->IsMoving()) ||
      spawn->IsRefillFalling())
    return Phase::Move;
  return spawn->IsBoardAtRest() ? Phase::Rest : Phase::Other;
}

void GameProbe::OnFrame(bool presented) {
  const double thread = static_cast<double>(ProcessClock::ThreadCpuNs() - m_LastThreadNs);
  const double process = static_cast<double>(ProcessClock::ProcessCpuNs() - m_LastProcessNs);
  const double allocations = static_cast<double>(AllocationCount() - m_LastAllocations);
  const Phase now = CurrentPhase();
  const std::int64_t wallNs = ProcessClock::RealtimeNs();
  const std::int64_t sinceStart = wallNs - m_StartNs;
  ++m_Frames;
  m_LastFrameWallNs = wallNs;

  if (m_FirstFrameMs < 0.0) {
    m_FirstFrameMs = Ms(sinceStart);
    m_FirstFrameWallNs = wallNs;
  }
  if (presented && m_FirstPresentedMs < 0.0) m_FirstPresentedMs = Ms(sinceStart);
  if (now == Phase::Rest && m_BoardReadyMs < 0.0) {
    m_BoardReadyMs = Ms(sinceStart);
    m_ReadyKb = ProcessClock::ResidentKb();
  }

  // The first frame carries the whole start-up; it is reported as such, not as a frame.
  if (m_Frames > 1) {
    if (presented) m_Presented.Add(thread, process, allocations);
    // A frame is part of a move if it began or ended in one. With phases Rest, Move, Move, Rest
    // the last three frames count, the one that ends the move included, so m_MoveFrames reaches 3.
    if (m_Previous == Phase::Move || now == Phase::Move) {
      m_Move.Add(thread, process, allocations);
      m_InMove = true;
      m_MoveThread += thread;
      m_MoveProcess += process;
      m_MoveAllocs += allocations;
      m_MoveFrames += 1.0;
    } else if (m_Previous == Phase::Rest && now == Phase::Rest) {
      m_Rest.Add(thread, process, allocations);
    }
    // The closing frame was added just above, so the totals are complete when they are stored and
    // cleared. A move still running when the program ends has its frames in m_Move but no entry in
    // m_PerMove.
    if (m_InMove && now != Phase::Move) {
      m_PerMove.Add(m_MoveThread, m_MoveProcess, m_MoveAllocs);
      m_PerMoveFrames.push_back(m_MoveFrames);
      m_InMove = false;
      m_MoveThread = m_MoveProcess = m_MoveAllocs = m_MoveFrames = 0.0;
      m_AfterMovesKb = ProcessClock::ResidentKb();
    }
  }
  m_RestStreak = now == Phase::Rest ? m_RestStreak + 1 : 0;
  m_Previous = now;
  // The empty sample vector makes this happen once: as soon as MeasureSaves has stored a sample,
  // the condition fails for the rest of the run.
  if (m_RestStreak >= kRestFramesBeforeSaves && m_SaveWallNs.empty() && m_SaveSamples > 0) {
    MeasureSaves();
    // The saves are not part of the next frame: it is counted from their end, as a frame
    // that did not start at rest.
    m_Previous = Phase::Other;
  }
  Stamp();
}

void GameProbe::MeasureSaves() {
  auto* data = framework::Controllers::Get<persistence::DataController>();
  if (!data) return;
  for (int i = 0; i < m_SaveSamples; ++i) {
    const std::int64_t wall = ProcessClock::MonotonicNs();
    const std::int64_t cpu = ProcessClock::ThreadCpuNs();
    // The allocation count is read last before the save and first after it, and push_back gets its
    // argument before the vector can grow, so growth of the sample vectors is not counted as the
    // save's.
    const std::uint64_t allocations = AllocationCount();
    data->SaveGame();
    m_SaveAllocations.push_back(static_cast<double>(AllocationCount() - allocations));
    m_SaveCpuNs.push_back(static_cast<double>(ProcessClock::ThreadCpuNs() - cpu));
    m_SaveWallNs.push_back(static_cast<double>(ProcessClock::MonotonicNs() - wall));
  }
}

engine::Json GameProbe::Report() const {
  engine::Json report = engine::Json::object();
  report["frames"] = m_Frames;
  // Runs from the end of the first frame to the end of the last, so 61 frames span 60 intervals; a
  // single frame gives 0.
  report["seconds"] = static_cast<double>(m_LastFrameWallNs - m_FirstFrameWallNs) / 1e9;
  engine::Json startup = engine::Json::object();
  startup["firstFrameMs"] = OrNull(m_FirstFrameMs);
  startup["firstPresentedMs"] = OrNull(m_FirstPresentedMs);
  startup["boardReadyMs"] = OrNull(m_BoardReadyMs);
  report["startup"] = startup;
  engine::Json memory = engine::Json::object();
  memory["boardReadyKb"] = m_ReadyKb;
  memory["afterMovesKb"] = m_AfterMovesKb;
  // The kernel updates its high-water mark lazily; the samples taken count too.
  memory["peakKb"] = std::max({ProcessClock::PeakResidentKb(), m_ReadyKb, m_AfterMovesKb});
  report["memory"] = memory;
  report["restFrames"] = m_Rest.ToJson();
  report["moveFrames"] = m_Move.ToJson();
  report["presentedFrames"] = m_Presented.ToJson();
  engine::Json moves = m_PerMove.ToJson();
  moves["frames"] = Summary::Of(m_PerMoveFrames).ToJson();
  report["moves"] = moves;
  engine::Json saves = engine::Json::object();
  saves["wallUs"] = Summary::Of(m_SaveWallNs).ToJson(kNsPerUs);
  saves["cpuUs"] = Summary::Of(m_SaveCpuNs).ToJson(kNsPerUs);
  saves["allocations"] = Summary::Of(m_SaveAllocations).ToJson();
  report["saves"] = saves;
  return report;
}

}  // namespace bench
