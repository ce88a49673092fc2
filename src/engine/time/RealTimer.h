#pragma once

namespace engine {

// A stretch of time that the player watches run out: a message's stay, a screen that
// waits before it takes taps, an offer's countdown. It ends at a deadline on the clock of
// FrameTime::unpausedRealtime, so however seldom frames come it ends on time, and it stands
// still while the application is paused.
//
// A window at rest makes no frames, and a timer that nobody looks at cannot end on
// screen: while a timer runs (and the application is not paused) the frame loop keeps
// making frames; it rests again once none is left. A running timer is linked into one
// list, so it cannot be copied or moved; ending it early (Stop, or its owner going) lets
// the loop rest at once.
class RealTimer {
 public:
  RealTimer() = default;
  RealTimer(const RealTimer&) = delete;
  RealTimer& operator=(const RealTimer&) = delete;
  ~RealTimer();

  // Runs for seconds from the current frame on; again from the start when it runs
  // already. A length of zero or less does not run.
  void Start(float seconds);
  void Stop();

  bool isRunning() const;
  float secondsLeft() const;
  // What is left of its length: 1 as it starts, 0 once it has ended or when it never ran.
  float fractionLeft() const;

  // Whether a timer is running with the application not paused: the frame loop then
  // keeps making frames.
  static bool AnyRunning();

 private:
  void Link();
  void Unlink();

  double m_Until = 0.0;
  float m_Length = 0.0f;
  RealTimer* m_Previous = nullptr;
  RealTimer* m_Next = nullptr;
  bool m_Linked = false;
};

}  // namespace engine
