#pragma once
#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

class Graphics;

// One frame of the game, in the engine's fixed order:
//   1. platform events (fed into Input by the backend before the frame),
//   2. a scene load asked for during the last frame,
//   3. start steps of objects created since,
//   4. fixed steps, as many as the accumulated scaled time holds,
//   5. pointer dispatch (button clicks), then the per-frame steps,
//   6. web requests are polled and timed routines resume,
//   7. tweens and particle effects advance,
//   8. deferred destroys.
// Drawing is separate (Render), so that a headless run draws only when a picture is asked
// for and a window draws only when the picture changed.
class FrameLoop {
 public:
  // A frame at this real time (seconds on a monotonic clock).
  static void RunFrame(double realNow);
  // The first frame at this real time after the loop slept at rest: one frame long
  // (1 / target frame rate), not the length of the sleep.
  static void RunFrameAfterRest(double realNow);
  // A frame that lasts exactly dt real seconds (the headless clock and tests).
  static void Step(float dt = 1.0f / 60.0f);
  static void StepFrames(int count, float dt = 1.0f / 60.0f);
  // Lays out the interface and builds the frame's draw list; true when it differs from
  // the list of the previous Render.
  static bool Render(Graphics* graphics);
  static const DrawList& drawList();
  // The current frame as a picture, rasterised now.
  static Image Capture(Graphics& graphics);
  // Nothing runs that would change the picture by itself: no routine, tween, particle,
  // web request, link opener whose answer is due, pending load or start, timer the player
  // watches (RealTimer), and no input this frame.
  static bool IsIdle();
  // Forgets every scene (and the scene registry), object, routine, tween, pool, pending
  // pointer press, the ad package's state, the frame clock, the wall clock's test moment
  // and the log's history: a clean engine for the next test or run. The game's own run
  // state above the engine is forgotten with it by framework::RunState::Reset.
  static void ResetAll();
};

}  // namespace engine
