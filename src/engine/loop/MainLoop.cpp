#include "engine/loop/MainLoop.h"

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Platform.h"

namespace engine {

void MainLoop::Run(Platform& platform, const Hooks& hooks) {
  bool idle = false;
  while (!Application::isQuitting()) {
    const bool rested = idle;
    platform.PumpEvents(idle ? kIdleWaitSeconds : 0.0);
    if (Application::isQuitting()) break;
    if (hooks.beforeFrame) hooks.beforeFrame();
    bool presented = false;
    if (platform.headless()) {
      FrameLoop::Step(static_cast<float>(Platform::kHeadlessFrameSeconds));
      // Nothing left to run (no script line, no frame count, no player): the run waits
      // for a signal like a resting window, instead of spinning a core for ever.
      idle = FrameLoop::IsIdle() && (!hooks.mayIdle || hooks.mayIdle());
    } else {
      if (rested)
        FrameLoop::RunFrameAfterRest(platform.Now());
      else
        FrameLoop::RunFrame(platform.Now());
      const bool changed = FrameLoop::Render(platform.graphics());
      if (changed) {
        platform.Present();
        presented = true;
      }
      idle = !changed && FrameLoop::IsIdle() && (!hooks.mayIdle || hooks.mayIdle());
    }
    if (hooks.afterFrame) hooks.afterFrame(presented);
    platform.EndFrame(presented);
  }
  Lifecycle::SendApplicationQuit();
}

}  // namespace engine
