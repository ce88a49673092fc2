#pragma once

namespace framework {

// What the game keeps for the length of one run, forgotten in one go, in this order:
//   1. the engine's part (engine::FrameLoop::ResetAll): scenes and their registry,
//      objects, routines, tweens, pools, input, the clocks, the ad package and the log;
//   2. every singleton, after the engine, since destroying a singleton's object marks
//      it as quitting;
//   3. the controller registry, the hub's fixed-step count and the cached main camera;
//   4. the record store: every map emptied back into its pools, then the single records
//      (board, progress, scratch) as a fresh start has them.
// Tests, benchmarks and fuzzers start (and end) here, so that each sees the game as a
// fresh start would. The player's saved data is not run state: the preference file
// outlives a run, so each fixture chooses the file it opens, keeps or deletes.
class RunState {
 public:
  static void Reset();

  // A singleton hands in its own reset the first time it keeps an instance, so that
  // Reset forgets singletons of the layers above the framework as well.
  static void AddSingleton(void (*resetSingleton)());
};

}  // namespace framework
