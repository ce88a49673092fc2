#pragma once
#include <memory>
#include <string>

#include "engine/loop/MainLoop.h"
#include "engine/render/Image.h"

namespace engine {

class Graphics;

// What the program asks of the machine it runs on: start-up, events, a clock, a device
// to draw with, and pacing. The desktop window, the headless runner and the browser page
// implement it.
class Platform {
 public:
  struct Options {
    int width = 540;
    int height = 960;
    std::string title = "numrise";
    // "auto", "gpu" or "software": the desktop window's choice (see SdlPlatform); the
    // browser page always draws with WebGL, the headless runner with nothing.
    std::string renderer = "auto";
    // The window's icon; none when empty.
    Image icon;
  };

  // Allocations at least this large are mapped on their own, so that freeing one gives
  // its memory back at once (set at start by the desktop window and the headless runner;
  // the browser's memory only grows).
  static constexpr int kSeparateAllocationBytes = 64 * 1024;
  // The length of every frame of a run without a window.
  static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

  virtual ~Platform() = default;
  // False, with a message in error(), when the platform cannot start.
  virtual bool Init(const Options& options) = 0;
  // Feeds this frame's events into Input, Screen, the pause notification and the quit
  // flag. With waitSeconds above zero it sleeps until an event arrives or that time ends.
  virtual void PumpEvents(double waitSeconds) = 0;
  // Real seconds on a monotonic clock.
  virtual double Now() = 0;
  // The drawing device (nullptr when there is none).
  virtual Graphics* graphics() = 0;
  // Shows the frame's picture.
  virtual void Present() = 0;
  // Keeps frames to the target rate where the display does not.
  virtual void EndFrame(bool presented) = 0;
  // Makes the loop's passes until one answers false, one after another: each pass waits
  // in PumpEvents. A platform that may not block makes them from callbacks of its own and
  // returns at once, keeping the loop until its end.
  virtual void RunLoop(std::unique_ptr<MainLoop> loop) {
    while (loop->RunPass()) {
    }
  }
  virtual bool headless() const = 0;
  virtual const std::string& error() const = 0;
};

}  // namespace engine
