#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/loop/Platform.h"
#include "engine/sdl/SdlClipboard.h"
#include "engine/sdl/SdlGameControllers.h"

// SDL stays out of this header: the program that picks the platform never sees it.
struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlGraphics;
class SoftwareGraphics;
class WindowScale;

// The desktop window: resizable, portrait by default. It is drawn by the GPU where
// OpenGL runs on a real one; where OpenGL itself runs on the processor (Mesa's llvmpipe,
// softpipe, swrast) or there is none, by SoftwareGraphics, which redraws only what changed
// and sends only those rectangles to the window. Losing focus or being minimised is a pause;
// closing the window, SIGTERM and SIGINT are a quit (SDL turns the signals into a quit
// event). Game controllers play as the keyboard does (SdlGameControllers).
class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;

  bool Init(const Options& options) override;
  void PumpEvents(double waitSeconds) override;
  double Now() override;
  Graphics* graphics() override;
  void Present() override;
  void EndFrame(bool presented) override;
  bool headless() const override { return false; }
  const std::string& error() const override { return m_Error; }
  bool vsync() const { return m_VSync; }

 private:
  void Handle(const SDL_Event& e);
  void SetPaused(bool paused);
  void UpdateScreenSize();
  // From where SDL puts the pointer to the pixels the game draws in, as the window is now.
  WindowScale Scale() const;
  void SetIcon(const Image& icon);
  // The GPU renderer, or nothing (with the reason) where it would run on the processor.
  bool OpenGpuRenderer(bool probe, std::string& reason);

  // Whether a machine without a GPU device skips the OpenGL probe (and its start-up cost).
  static bool HasGpuDevice();

  SDL_Window* m_Window = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  std::unique_ptr<SdlGraphics> m_Graphics;
  SdlClipboard m_Clipboard;
  std::unique_ptr<SdlGameControllers> m_Controllers;
  std::unique_ptr<SoftwareGraphics> m_Software;
  std::string m_Error;
  bool m_VSync = false;
  bool m_Paused = false;
  bool m_Focused = true;
  bool m_Minimised = false;
  // On the clock of Now(): when this frame's steps began, and when it was due to.
  double m_FrameBegan = 0.0;
  double m_Due = 0.0;
};

}  // namespace engine
