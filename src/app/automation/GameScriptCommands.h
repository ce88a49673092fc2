#pragma once

namespace app {

// The script commands of the game scene: tap-cell ROW COL (row 0 at the bottom) taps
// the centre of a board cell through the pointer path; wait-idle waits until the board
// waits for a tap (exit code 3 after 1200 frames); dump-state prints the state line of
// StateDump to standard output.
class GameScriptCommands {
 public:
  static constexpr int kWaitIdleFrames = 1200;
  static void Define();
};

}  // namespace app
