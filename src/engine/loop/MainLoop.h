#pragma once
#include <functional>

namespace engine {

class Platform;

// Runs frames on a platform until the application quits, then sends the quit
// notification. The window waits in the event queue while nothing moves, so a game at
// rest spends no processor time; headless frames run back to back while anything is
// left to run, then wait the same way.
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
  };
  static void Run(Platform& platform, const Hooks& hooks);
  // How long a window at rest sleeps in the event wait before it looks again.
  static constexpr double kIdleWaitSeconds = 1.0;
};

}  // namespace engine
