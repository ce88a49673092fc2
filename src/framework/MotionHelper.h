#pragma once

namespace framework {

// How the board and the interface move for a player who asked for reduced motion on the
// settings card: nothing shakes, wobbles, spins or flies, and what slides, grows in or
// shrinks away does so in a shorter time.
class MotionHelper {
 public:
  // The share of its authored time a slide, an appearance or a vanishing takes then.
  static constexpr float kReducedTimeShare = 0.4f;

  static bool IsReduced();
  // The seconds a slide, an appearance or a vanishing of authored seconds takes.
  static float Seconds(float authored);
};

}  // namespace framework
