#include "engine/loop/MainLoop.h"

#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Lifecycle.h"
#include "engine/loop/FrameLoop.h"
#include "engine/loop/Platform.h"

namespace engine {

void MainLoop::Run(Platform& platform, const Hooks& hooks) {
  platform.RunLoop(std::make_unique<MainLoop>(platform, hooks));
}

MainLoop::MainLoop(Platform& platform, Hooks hooks) : m_Platform(platform), m_Hooks(std::move(hooks)) {}

bool MainLoop::RunPass() {
  if (m_Ended) return false;
  if (Application::isQuitting()) return End();
  const bool rested = m_Idle;
  m_Platform.PumpEvents(restSeconds());
  if (Application::isQuitting()) return End();
  if (m_Hooks.beforeFrame) m_Hooks.beforeFrame();
  bool presented = false;
  if (m_Platform.headless()) {
    FrameLoop::Step(static_cast<float>(Platform::kHeadlessFrameSeconds));
    // Nothing left to run (no script line, no frame count, no player): the run waits for
    // a signal like a resting window, instead of spinning a core for ever.
    m_Idle = FrameLoop::IsIdle() && (!m_Hooks.mayIdle || m_Hooks.mayIdle());
  } else {
    if (rested)
      FrameLoop::RunFrameAfterRest(m_Platform.Now());
    else
      FrameLoop::RunFrame(m_Platform.Now());
    const bool changed = FrameLoop::Render(m_Platform.graphics());
    if (changed) {
      m_Platform.Present();
      presented = true;
    }
    m_Idle = !changed && FrameLoop::IsIdle() && (!m_Hooks.mayIdle || m_Hooks.mayIdle());
  }
  if (m_Hooks.afterFrame) m_Hooks.afterFrame(presented);
  m_Platform.EndFrame(presented);
  return !Application::isQuitting() || End();
}

bool MainLoop::End() {
  m_Ended = true;
  Lifecycle::SendApplicationQuit();
  // The hook may take everything down, this loop with it: it is the last thing done here.
  if (m_Hooks.ended) {
    const std::function<void()> ended = std::move(m_Hooks.ended);
    ended();
  }
  return false;
}

}  // namespace engine
