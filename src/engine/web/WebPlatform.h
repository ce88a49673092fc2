#pragma once
#include <memory>
#include <string>

#include "engine/loop/Platform.h"
#include "engine/web/WebAccessibility.h"
#include "engine/web/WebClipboard.h"
#include "engine/web/WebTextPrompt.h"
#include "engine/web/WebGraphics.h"

namespace engine {

// The browser page: a canvas that fills the page at the device's pixel ratio, drawn with
// WebGL. Pointer events (mouse, touch and pen alike) and keys are queued by the page and
// fed into Input between frames. A hidden page or a window without focus is the
// application's pause, sent at once because a hidden page may get no further frames;
// leaving the page is a quit, also at once, so that the game saves before it goes.
//
// Frames are paced by the browser's animation frames: each pass of the main loop runs in
// a frame callback, and a loop at rest asks for none until an event comes or its rest is
// over. The program never blocks, so it needs no help to give the browser its turn.
class WebPlatform : public Platform {
 public:
  WebPlatform();
  ~WebPlatform() override;

  bool Init(const Options& options) override;
  void PumpEvents(double waitSeconds) override;
  double Now() override;
  Graphics* graphics() override { return m_Graphics.get(); }
  void Present() override;
  void EndFrame(bool presented) override;
  void RunLoop(std::unique_ptr<MainLoop> loop) override;
  bool headless() const override { return false; }
  const std::string& error() const override { return m_Error; }

  // Called by the page between frames.
  void OnPageHidden(bool hidden);
  void OnPageClosed();
  // The page's frame callback: one pass of the loop, then the next one asked for.
  void RunPass();

  // The platform the page drives (nullptr before Init and after destruction).
  static WebPlatform* Current();

 private:
  void SetPaused(bool paused);
  void UpdateScreenSize();

  std::unique_ptr<WebGraphics> m_Graphics;
  std::unique_ptr<MainLoop> m_Loop;
  WebClipboard m_Clipboard;
  WebAccessibility m_Accessibility;
  WebTextPrompt m_Prompt;
  std::string m_Error;
  bool m_Paused = false;
  bool m_Closed = false;
  double m_FrameStart = 0.0;
};

}  // namespace engine
