#pragma once
#include <functional>

namespace engine {

class Platform;

// Runs frames on a platform until the application quits, then sends the quit
// notification. The window waits in the event queue while nothing moves, so a game at
// rest spends no processor time; headless frames run back to back while anything is
// left to run, then wait the same way.
//
// A pass is one frame: the platform's events, the frame's steps and its picture. A window
// or a headless run makes the passes one after another, each waiting in its events as
// long as restSeconds(); a browser page, which may not block, makes each from a frame
// callback of its own and holds back the next one for restSeconds() or until an event.
class MainLoop {
 public:
  struct Hooks {
    // Before each frame's steps, after the platform's events (scripted input goes here).
    std::function<void()> beforeFrame;
    // After each frame, told whether the frame's picture was shown (a window at rest
    // keeps the last one; headless frames show none).
    std::function<void(bool presented)> afterFrame;
    // Whether a game at rest may sleep until the next event; a script or a frame count
    // drives time itself, so it keeps frames coming.
    std::function<bool()> mayIdle;
    // Once, after the last frame and the quit notification.
    std::function<void()> ended;
  };
  // Hands a loop to the platform (Platform::RunLoop): a window or a headless run returns
  // once the application has quit, after the hooks' ended; a browser page returns at
  // once and runs the frames afterwards, so what the hooks use must outlive this call.
  static void Run(Platform& platform, const Hooks& hooks);
  // How long a window at rest sleeps in the event wait before it looks again.
  static constexpr double kIdleWaitSeconds = 1.0;

  MainLoop(Platform& platform, Hooks hooks);
  // One frame; false once the application has quit (the quit notification is sent and the
  // hooks' ended called then, and nothing of the loop is touched after that).
  bool RunPass();
  // How long the platform may wait for an event before the next pass: a while when the
  // last frame changed nothing and nothing moves, none otherwise.
  double restSeconds() const { return m_Idle ? kIdleWaitSeconds : 0.0; }

 private:
  bool End();

  Platform& m_Platform;
  Hooks m_Hooks;
  bool m_Idle = false;
  bool m_Ended = false;
};

}  // namespace engine
