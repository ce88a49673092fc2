#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/sdl/SdlGraphics.h"

namespace engine {

// The desktop window: resizable, portrait by default, drawn by the GPU where there is one
// and by SDL's software renderer otherwise. Losing focus or being minimised is a pause;
// closing the window, SIGTERM and SIGINT are a quit (SDL turns the signals into a quit
// event).
class SdlPlatform : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;

  bool Init(const Options& options) override;
  void PumpEvents(double waitSeconds) override;
  double Now() override;
  Graphics* graphics() override { return m_Graphics.get(); }
  void Present() override;
  void EndFrame(bool presented) override;
  bool headless() const override { return false; }
  const std::string& error() const override { return m_Error; }
  bool vsync() const { return m_VSync; }

 private:
  void Handle(const SDL_Event& e);
  void SetPaused(bool paused);
  void UpdateScreenSize();
  void SetIcon(const Image& icon);

  SDL_Window* m_Window = nullptr;
  SDL_Renderer* m_Renderer = nullptr;
  std::unique_ptr<SdlGraphics> m_Graphics;
  std::string m_Error;
  bool m_VSync = false;
  bool m_Paused = false;
  bool m_Focused = true;
  bool m_Minimised = false;
  Uint64 m_FrameStart = 0;
};

}  // namespace engine
