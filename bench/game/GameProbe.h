#pragma once
#include <cstdint>
#include <vector>

#include "engine/io/Json.h"

namespace bench {

// Watches the real game frame by frame from outside: the processor time and the heap
// allocations of every frame (from the end of one frame to the end of the next, so the
// probe's own work is never counted), sorted into frames at rest (the board waits for a
// tap before and after the frame) and frames of a move (a merge, its slides, the
// vanishing numbers and the refill, up to and including the frame that lands the last
// tile); the moves themselves; the start-up; resident memory; and, once the board has
// been at rest for a while, the cost of saving the game in progress.
class GameProbe {
 public:
  // startNs: when the program was started, on the wall clock. saveSamples: how many
  // saves to time (0: none).
  GameProbe(std::int64_t startNs, int saveSamples);

  void OnFrame(bool presented);
  engine::Json Report() const;

 private:
  enum class Phase { Other, Rest, Move };

  // Per-frame or per-move figures: the game thread's processor time, the whole
  // process's (driver and mixer threads too) and operator new calls.
  struct Series {
    std::vector<double> threadNs, processNs, allocations;
    void Reserve(std::size_t n);
    void Add(double thread, double process, double allocs);
    engine::Json ToJson() const;
  };

  static Phase CurrentPhase();
  void MeasureSaves();
  void Stamp();

  std::int64_t m_StartNs = 0;
  int m_SaveSamples = 0;

  std::int64_t m_LastThreadNs = 0;
  std::int64_t m_LastProcessNs = 0;
  std::uint64_t m_LastAllocations = 0;
  long long m_Frames = 0;
  std::int64_t m_FirstFrameWallNs = 0;
  std::int64_t m_LastFrameWallNs = 0;
  Phase m_Previous = Phase::Other;
  int m_RestStreak = 0;

  double m_FirstFrameMs = -1.0;
  double m_FirstPresentedMs = -1.0;
  double m_BoardReadyMs = -1.0;
  std::int64_t m_ReadyKb = 0;
  std::int64_t m_AfterMovesKb = 0;

  Series m_Rest, m_Move, m_Presented, m_PerMove;
  bool m_InMove = false;
  double m_MoveThread = 0.0, m_MoveProcess = 0.0, m_MoveAllocs = 0.0, m_MoveFrames = 0.0;
  std::vector<double> m_PerMoveFrames;

  std::vector<double> m_SaveWallNs, m_SaveCpuNs, m_SaveAllocations;
};

}  // namespace bench
