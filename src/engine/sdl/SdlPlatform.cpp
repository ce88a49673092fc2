#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SoftwareGraphics.h"
#include "engine/sdl/TtfLibrary.h"
#include "engine/sdl/WindowScale.h"
#include "engine/ui/Input.h"

namespace engine {

namespace {

constexpr PointerId kMouse{false, 0};

// An event's moment on the clock of now: SDL stamps its events in milliseconds of its own
// ticks, which run alongside.
double EventTime(double now, Uint32 timestamp) {
  return now - static_cast<double>(static_cast<Uint32>(SDL_GetTicks() - timestamp)) / 1000.0;
}

// Mesa's renderers that run on the processor.
bool IsSoftwareOpenGl(std::string renderer) {
  std::transform(renderer.begin(), renderer.end(), renderer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

// The OpenGL renderer string of the current context, empty when there is none.
std::string OpenGlRenderer() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
  if (Clipboard::Current() == &m_Clipboard) Clipboard::Use(nullptr);
  if (Graphics::Current() == graphics()) Graphics::SetCurrent(nullptr);
  m_Controllers.reset();
  m_Graphics.reset();
  m_Software.reset();
  if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
  if (m_Window) SDL_DestroyWindow(m_Window);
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
#ifdef __GLIBC__
  // Pictures of a megabyte or more come and go while the art is drawn and packed; held
  // apart from the heap they go back to the system when freed instead of staying as
  // holes between the small allocations that outlive them.
  mallopt(M_MMAP_THRESHOLD, kSeparateAllocationBytes);
#endif
  const std::string font = SdlGraphics::FindFont();
  if (font.empty()) {
    m_Error =
        "the font DejaVu Sans Bold was not found (looked in /usr/share/fonts/truetype/dejavu). "
        "Install the Debian package fonts-dejavu-core, or set NUMRISE_FONT to a .ttf file.";
    return false;
  }
  // A press on a window is X11's own grab until the release already: SDL's capture on top
  // of it is a grab and an ungrab for every tap, each waiting on the server's answer.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    m_Error = std::string("could not open a window: ") + SDL_GetError();
    return false;
  }
  Clipboard::Use(&m_Clipboard);
  m_Controllers = std::make_unique<SdlGameControllers>();
  if (std::string why; !m_Controllers->Init(why)) {
    Debug::Log("no game controllers: " + why);
    m_Controllers.reset();
  }
  // Loaded here, not at the first text, so that a window without it stops at once with
  // the reason; the devices start it when they first set text.
  if (std::string why; !TtfLibrary::Load(why)) {
    m_Error = "could not start the text renderer: " + why;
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
  std::string reason = "chosen by --renderer";
  if (options.renderer != "software" && OpenGpuRenderer(options.renderer == "auto", reason)) {
    m_Graphics = std::make_unique<SdlGraphics>(m_Renderer, font);
    Debug::Log("Renderer: " + m_Graphics->name() + (m_VSync ? " (vsync)" : "") + ", " + reason);
  } else {
    // Else SDL backs the window surface with an OpenGL texture: Mesa on the processor
    // again, and its 60 MB of libraries.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int w = 0, h = 0;
    SDL_GetWindowSize(m_Window, &w, &h);
    m_Software = std::make_unique<SoftwareGraphics>(m_Window, font, w, h);
    Debug::Log("Renderer: software, damaged rectangles only (" + reason + ")");
  }
  Graphics::SetCurrent(graphics());
  UpdateScreenSize();
  m_FrameBegan = Now();
  return true;
}

Graphics* SdlPlatform::graphics() {
  if (m_Software) return m_Software.get();
  return m_Graphics.get();
}

bool SdlPlatform::HasGpuDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return std::filesystem::exists("/dev/nvidia0", error);
}

bool SdlPlatform::OpenGpuRenderer(bool probe, std::string& reason) {
  if (probe && !HasGpuDevice()) {
    reason = "no GPU device in /dev/dri";
    return false;
  }
  m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!m_Renderer) {
    reason = std::string("no GPU renderer: ") + SDL_GetError();
    if (probe) return false;
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_Renderer) return false;
    reason = "SDL's software renderer, as asked";
    return true;
  }
  m_VSync = true;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(m_Renderer, &info);
  const std::string gl = info.name && std::string(info.name).rfind("opengl", 0) == 0 ? OpenGlRenderer() : "";
  reason = gl.empty() ? "GPU renderer" : "OpenGL on " + gl;
  if (probe && IsSoftwareOpenGl(gl)) {
    reason = "OpenGL runs on the processor: " + gl;
    SDL_DestroyRenderer(m_Renderer);
    m_Renderer = nullptr;
    m_VSync = false;
    return false;
  }
  return true;
}

void SdlPlatform::UpdateScreenSize() {
  int w = 0, h = 0;
  if (m_Renderer)
    SDL_GetRendererOutputSize(m_Renderer, &w, &h);
  else
    SDL_GetWindowSize(m_Window, &w, &h);
  if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
  Input::SetPixelRatio(Scale().pixelRatio());
}

WindowScale SdlPlatform::Scale() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(m_Window, &w, &h);
  return WindowScale(w, h, Screen::width(), Screen::height());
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
        case SDL_WINDOWEVENT_EXPOSED:
          // The picture still holds the last frame: show it again as it is.
          if (m_Software) m_Software->ShowAgain();
          break;
        default:
          break;
      }
      SetPaused(!m_Focused || m_Minimised);
      UpdateScreenSize();
      break;
    case SDL_MOUSEMOTION: {
      const Vector2 at = Scale().FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      Input::OnPointerMove(at.x, at.y, kMouse);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const Vector2 at = Scale().FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Input::OnPointer(at.x, at.y, e.type == SDL_MOUSEBUTTONDOWN, kMouse, EventTime(Now(), e.button.timestamp));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      const Vector2 at = Scale().FromFraction(e.tfinger.x, e.tfinger.y);
      Input::OnPointer(at.x, at.y, e.type == SDL_FINGERDOWN, PointerId{true, e.tfinger.fingerId},
                       EventTime(Now(), e.tfinger.timestamp));
      break;
    }
    case SDL_FINGERMOTION: {
      const Vector2 at = Scale().FromFraction(e.tfinger.x, e.tfinger.y);
      Input::OnPointerMove(at.x, at.y, PointerId{true, e.tfinger.fingerId});
      break;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) Input::OnKey(SDL_GetKeyName(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      Input::OnText(e.text.text);
      break;
    default:
      if (m_Controllers) m_Controllers->Handle(e);
      break;
  }
}

void SdlPlatform::PumpEvents(double waitSeconds) {
  SDL_Event e;
  if (waitSeconds > 0.0) {
    // A whole wait without an event: the frames have stopped for a while, not just
    // between two taps.
    if (SDL_WaitEventTimeout(&e, static_cast<int>(waitSeconds * 1000.0)))
      Handle(e);
    else
      graphics()->Rest();
  }
  if (m_Controllers) m_Controllers->Update(Now());
  // One look at the window system a frame: each SDL_PollEvent would look again.
  SDL_PumpEvents();
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(e);
  m_FrameBegan = Now();
}

double SdlPlatform::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Present() { graphics()->Present(FrameLoop::drawList()); }

void SdlPlatform::EndFrame(bool presented) {
  // With vsync the present itself waits for the display.
  if (presented && m_VSync) return;
  const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
  const double frame = 1.0 / fps;
  // Frames keep a steady beat: the next is due a frame after this one was due, so that
  // neither a frame's own cost nor a sleep's rounding to whole milliseconds (which made 61
  // frames a second of 60) adds up. A frame begun far off its beat (the first after a
  // rest, one after a long stall) starts the beat again.
  if (m_FrameBegan - m_Due > frame || m_Due - m_FrameBegan > frame) m_Due = m_FrameBegan;
  m_Due += frame;
  const double wait = m_Due - Now();
  if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

}  // namespace engine
