#include "engine/headless/HeadlessPlatform.h"

#include <malloc.h>
#include <time.h>

#include <atomic>
#include <csignal>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SoftwareGraphics.h"

namespace engine {
namespace {

std::atomic<bool> g_QuitSignal{false};

extern "C" void OnQuitSignal(int) { g_QuitSignal.store(true); }

}  // namespace

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() {
  if (Clipboard::Current() == &m_Clipboard) Clipboard::Use(nullptr);
  if (Graphics::Current() == m_Graphics.get()) Graphics::SetCurrent(nullptr);
  m_Graphics.reset();
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}

bool HeadlessPlatform::Init(const Options& options) {
#ifdef __GLIBC__
  // Pictures of a megabyte or more come and go while the art is drawn and packed; held
  // apart from the heap they go back to the system when freed instead of staying as
  // holes between the small allocations that outlive them.
  mallopt(M_MMAP_THRESHOLD, kSeparateAllocationBytes);
#endif
  g_QuitSignal.store(false);
  Clipboard::Use(&m_Clipboard);
  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGINT, OnQuitSignal);
  Screen::SetSize(options.width, options.height);

  const std::string font = SdlGraphics::FindFont();
  if (font.empty()) {
    Debug::LogError("Headless: the font DejaVu Sans Bold was not found (install fonts-dejavu-core); no pictures");
    return true;
  }
  m_Graphics = std::make_unique<SoftwareGraphics>(nullptr, font, options.width, options.height);
  Graphics::SetCurrent(m_Graphics.get());
  return true;
}

Graphics* HeadlessPlatform::graphics() { return m_Graphics.get(); }

void HeadlessPlatform::PumpEvents(double waitSeconds) {
  // A quit signal cuts the sleep short (nanosleep is never restarted after a handler).
  if (waitSeconds > 0.0 && !g_QuitSignal.load()) {
    const auto whole = static_cast<time_t>(waitSeconds);
    const timespec pause{whole, static_cast<long>((waitSeconds - static_cast<double>(whole)) * 1e9)};
    ::nanosleep(&pause, nullptr);
  }
  if (g_QuitSignal.load()) Application::Quit();
}

void HeadlessPlatform::EndFrame(bool) { m_Now += kFrameSeconds; }

}  // namespace engine
