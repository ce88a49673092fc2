#pragma once
#include <cstdint>

namespace engine {

// Frame timing. deltaTime is the scaled length of the current frame, unscaledDeltaTime
// the real one; fixed steps run at fixedDeltaTime of scaled time. The frame loop sets
// these once per frame; tests may drive them through the loop's manual clock.
class FrameTime {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  // Scaled seconds since start.
  static double time();
  // Real seconds since start.
  static double realtimeSinceStartup();
  // Real seconds since start during which the application was not paused (focus lost,
  // minimised, a hidden page): the clock of every timer the player watches run out, so
  // that a message or an offer waits while the player is away. Unlike the frame lengths
  // it counts a stall or a rest in full.
  static double unpausedRealtime();
  // The application's pause, as the pause notification last told it.
  static bool isApplicationPaused();
  static void SetApplicationPaused(bool paused);
  static std::int64_t frameCount();

  // The frame loop's side.
  static void BeginFrame(double realNow, float maxDelta);
  // The first frame after the loop slept at rest: however long the sleep, it lasts one
  // frame, so that the tap that woke the loop starts its animation rather than ends it.
  static void BeginFrameAfterRest(double realNow, float frameSeconds);
  // A frame of exactly this many real seconds (the manual clock of headless runs).
  static void BeginFrameOf(float realSeconds);
  static void Reset();
};

}  // namespace engine
