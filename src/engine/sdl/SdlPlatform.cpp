#include "engine/sdl/SdlPlatform.h"

#include <SDL_ttf.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FrameLoop.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Lifecycle.h"
#include "engine/Screen.h"

namespace engine {

SdlPlatform::~SdlPlatform() {
  if (Graphics::Current() == m_Graphics.get()) Graphics::SetCurrent(nullptr);
  m_Graphics.reset();
  if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
  if (m_Window) SDL_DestroyWindow(m_Window);
  if (TTF_WasInit()) TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::SetIcon(const Image& icon) {
  if (icon.Empty() || icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height) return;
  // SDL copies the pixels, so the surface only borrows the picture for the call.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(m_Window, surface);
  SDL_FreeSurface(surface);
}

bool SdlPlatform::Init(const Options& options) {
  const std::string font = SdlGraphics::FindFont();
  if (font.empty()) {
    m_Error =
        "the font DejaVu Sans Bold was not found (looked in /usr/share/fonts/truetype/dejavu). "
        "Install the Debian package fonts-dejavu-core, or set NUMRISE_FONT to a .ttf file.";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    m_Error = std::string("could not open a window: ") + SDL_GetError();
    return false;
  }
  if (TTF_Init() != 0) {
    m_Error = std::string("could not start the text renderer: ") + TTF_GetError();
    return false;
  }
  m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_RESIZABLE);
  if (!m_Window) {
    m_Error = std::string("could not open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(m_Window, 240, 240);
  SetIcon(options.icon);
  m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (m_Renderer) {
    m_VSync = true;
  } else {
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m_Renderer) {
    m_Error = std::string("could not create a renderer: ") + SDL_GetError();
    return false;
  }
  m_Graphics = std::make_unique<SdlGraphics>(m_Renderer, font);
  Graphics::SetCurrent(m_Graphics.get());
  Debug::Log("Renderer: " + m_Graphics->name() + (m_VSync ? " (vsync)" : ""));
  UpdateScreenSize();
  m_FrameStart = SDL_GetPerformanceCounter();
  return true;
}

void SdlPlatform::UpdateScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_Renderer, &w, &h);
  if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
}

void SdlPlatform::SetPaused(bool paused) {
  if (paused == m_Paused) return;
  m_Paused = paused;
  Lifecycle::SendApplicationPause(paused);
}

void SdlPlatform::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          m_Focused = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          m_Focused = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          m_Minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          m_Minimised = false;
          break;
        default:
          break;
      }
      SetPaused(!m_Focused || m_Minimised);
      UpdateScreenSize();
      break;
    case SDL_MOUSEMOTION:
      Input::OnPointerMove(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Input::OnPointer(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                       e.type == SDL_MOUSEBUTTONDOWN, false);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      Input::OnPointer(e.tfinger.x * static_cast<float>(Screen::width()),
                       e.tfinger.y * static_cast<float>(Screen::height()), e.type == SDL_FINGERDOWN, true);
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) Input::OnKey(SDL_GetKeyName(e.key.keysym.sym));
      break;
    default:
      break;
  }
}

void SdlPlatform::PumpEvents(double waitSeconds) {
  SDL_Event e;
  if (waitSeconds > 0.0 && SDL_WaitEventTimeout(&e, static_cast<int>(waitSeconds * 1000.0))) Handle(e);
  while (SDL_PollEvent(&e)) Handle(e);
  m_FrameStart = SDL_GetPerformanceCounter();
}

double SdlPlatform::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Present() { m_Graphics->Present(FrameLoop::drawList()); }

void SdlPlatform::EndFrame(bool presented) {
  // With vsync the present itself waits for the display.
  if (presented && m_VSync) return;
  const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
  const double frame = 1.0 / fps;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_FrameStart) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
  if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
}

}  // namespace engine
