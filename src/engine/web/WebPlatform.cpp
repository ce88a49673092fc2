#include "engine/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/ui/Announcer.h"
#include "engine/ui/Clipboard.h"
#include "engine/core/Debug.h"
#include "engine/loop/FrameLoop.h"
#include "engine/ui/Input.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

WebPlatform* g_Current = nullptr;

// A phone's screen has three device pixels to a CSS pixel, where the browser's drawing
// costs follow the pixels: at two the board is as sharp to the eye (the art is drawn
// larger than it shows, and text at the buffer's own size) for less than half the cost,
// and the browser scales the picture up the rest of the way.
constexpr double kMaxPixelRatio = 2.0;

enum EventKind {
  kNone = 0,
  kPointerDown = 1,
  kPointerUp = 2,
  kPointerMove = 3,
  kKey = 4,
  kResize = 5,
  kPointerCancel = 6
};

// A pointer event's values as NextEvent hands them over.
enum PointerValue { kX = 0, kY = 1, kTouch = 2, kId = 3, kTime = 4, kPointerValues = 5 };

// The page side of the platform: listeners that queue input in canvas pixels and wake a
// resting loop. Key names follow the desktop's ("Escape", "M", "Return", "Left"), so that
// the game's key table is the same.
EM_JS(void, InstallPage, (), {
  const canvas = Module.canvas || document.getElementById('canvas');
  const web = Module.numriseWeb = {queue : [], wake : null, closed : false};
  const push = (event) => {
    web.queue.push(event);
    if (web.wake) {
      const wake = web.wake;
      web.wake = null;
      wake();
    }
  };
  // A pointer event: where in canvas pixels, which pointer, and when (the event's own
  // stamp, on the clock of performance.now(), in seconds).
  const pointer = (kind, e) => {
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / Math.max(1, box.width);
    push([
      kind, (e.clientX - box.left) * ratio, (e.clientY - box.top) * ratio, e.pointerType == 'touch' ? 1 : 0,
      e.pointerId, e.timeStamp / 1000
    ]);
  };
  canvas.style.touchAction = 'none';
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button != 0) return;
    if (canvas.setPointerCapture && e.isTrusted) canvas.setPointerCapture(e.pointerId);
    pointer(1, e);
    e.preventDefault();
  });
  canvas.addEventListener('pointerup', (e) => {
    if (e.button != 0) return;
    pointer(2, e);
    e.preventDefault();
  });
  // The browser took the pointer for itself, or the canvas lost it: no tap. (After a
  // release the canvas loses its capture too; the game has forgotten that pointer then.)
  canvas.addEventListener('pointercancel', (e) => pointer(6, e));
  canvas.addEventListener('lostpointercapture', (e) => pointer(6, e));
  canvas.addEventListener('pointermove', (e) => pointer(3, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('keydown', (e) => {
    if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
    let name = e.key;
    if (name == 'Enter') name = 'Return';
    else if (name == ' ') name = 'Space';
    else if (name.startsWith('Arrow')) name = name.substring(5);
    else if (name.length == 1) name = name.toUpperCase();
    push([ 4, name ]);
    const taken = [ 'Escape', 'Space', 'Return', 'Left', 'Right', 'Up', 'Down' ];
    if (taken.includes(name)) e.preventDefault();
  });
  window.addEventListener('resize', () => push([5]));
  const hidden = () => document.visibilityState == 'hidden' || !document.hasFocus();
  const pause = () => { if (!web.closed) Module._numrise_page_pause(hidden() ? 1 : 0); };
  document.addEventListener('visibilitychange', pause);
  window.addEventListener('blur', pause);
  window.addEventListener('focus', pause);
  const close = () => {
    if (web.closed) return;
    web.closed = true;
    Module._numrise_page_close();
    // Saved and stopped: a tab waiting for the game (the page's tab lock) may start now,
    // also when this page only goes into the browser's page cache.
    if (Module.numriseReleaseLock) Module.numriseReleaseLock();
  };
  window.addEventListener('pagehide', close);
  window.addEventListener('beforeunload', close);
  // A page brought back from the browser's page cache has already quit: it starts anew.
  window.addEventListener('pageshow', (e) => { if (e.persisted) location.reload(); });
});

// Takes the next queued event: a pointer's values (see PointerValue), or a key's name.
EM_JS(int, NextEvent, (double* values, int valueCount, char* key, int keySize), {
  const web = Module.numriseWeb;
  if (!web || web.queue.length == 0) return 0;
  const event = web.queue.shift();
  if (event[0] == 4) {
    stringToUTF8(event[1], key, keySize);
  } else {
    for (let i = 0; i < valueCount; ++i) HEAPF64[(values >> 3) + i] = event[i + 1] || 0;
  }
  return event[0];
});

// Sizes the canvas's drawing buffer to its place on the page in device pixels, at most
// maxRatio of them per CSS pixel; answers the drawing buffer's pixels per CSS pixel.
EM_JS(double, FitCanvas, (int* size, double maxRatio), {
  const canvas = Module.canvas || document.getElementById('canvas');
  const ratio = Math.min(window.devicePixelRatio || 1, maxRatio);
  const box = canvas.getBoundingClientRect();
  const width = Math.max(1, Math.round(box.width * ratio));
  const height = Math.max(1, Math.round(box.height * ratio));
  if (canvas.width != width) canvas.width = width;
  if (canvas.height != height) canvas.height = height;
  HEAP32[size >> 2] = width;
  HEAP32[(size >> 2) + 1] = height;
  return width / Math.max(1, box.width);
});

// A change of the device pixel ratio (the page moved to another screen, or zoomed) is
// not a resize of the window, so it is watched on its own.
EM_JS(void, WatchPixelRatio, (), {
  const web = Module.numriseWeb;
  const watch = () => {
    const query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', () => {
      web.queue.push([5]);
      watch();
    }, {once : true});
  };
  watch();
});

EM_JS(int, PageHidden, (), { return document.visibilityState == 'hidden' || !document.hasFocus() ? 1 : 0; });

// Asks for the loop's next pass: at the browser's next animation frame, or after a rest
// of that many milliseconds, which the next queued event cuts short. A hidden page gets
// no animation frames, so the game (paused by then) waits without spending anything; a
// closed page never runs another.
EM_JS(void, ScheduleFrame, (double restMilliseconds), {
  const web = Module.numriseWeb;
  if (web.closed) return;
  const run = () => { if (!web.closed) Module._numrise_frame(); };
  if (restMilliseconds <= 0) {
    requestAnimationFrame(run);
    return;
  }
  if (web.queue.length > 0) {
    queueMicrotask(run);
    return;
  }
  const timer = setTimeout(() => {
    web.wake = null;
    run();
  }, restMilliseconds);
  // Called from an event's listener: the frame runs just after it.
  web.wake = () => {
    clearTimeout(timer);
    queueMicrotask(run);
  };
});

// When each frame ended, what it cost the game (from its events to its end) and whether
// its picture was shown, kept by the page for the benchmark, with the time of the first
// frame shown.
EM_JS(void, NoteFrame, (double milliseconds, int presented), {
  const web = Module.numriseWeb;
  if (presented && web.firstFrame === undefined) web.firstFrame = performance.now();
  if (!web.frames) web.frames = [];
  if (web.frames.length < 100000) web.frames.push([ performance.now(), milliseconds, presented ]);
});

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void numrise_page_pause(int hidden) {
  if (WebPlatform* platform = WebPlatform::Current()) platform->OnPageHidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void numrise_page_close() {
  if (WebPlatform* platform = WebPlatform::Current()) platform->OnPageClosed();
}
EMSCRIPTEN_KEEPALIVE void numrise_frame() {
  if (WebPlatform* platform = WebPlatform::Current()) platform->RunPass();
}
}

WebPlatform::WebPlatform() = default;

WebPlatform::~WebPlatform() {
  if (Graphics::Current() == m_Graphics.get()) Graphics::SetCurrent(nullptr);
  if (Clipboard::Current() == &m_Clipboard) Clipboard::Use(nullptr);
  if (Announcer::Current() == &m_Accessibility) Announcer::Use(nullptr);
  if (TextPrompt::Current() == &m_Prompt) TextPrompt::Use(nullptr);
  if (g_Current == this) g_Current = nullptr;
}

WebPlatform* WebPlatform::Current() { return g_Current; }

bool WebPlatform::Init([[maybe_unused]] const Options& options) {
  m_Graphics = WebGraphics::Create("#canvas", WebGraphics::kFontPath, m_Error);
  if (!m_Graphics) return false;
  Graphics::SetCurrent(m_Graphics.get());
  Clipboard::Use(&m_Clipboard);
  m_Accessibility.Install();
  Announcer::Use(&m_Accessibility);
  Application::SetPrefersReducedMotion(WebAccessibility::PrefersReducedMotion());
  TextPrompt::Use(&m_Prompt);
  Debug::Log("Renderer: " + m_Graphics->name());
  InstallPage();
  WatchPixelRatio();
  UpdateScreenSize();
  g_Current = this;
  if (PageHidden()) SetPaused(true);
  return true;
}

void WebPlatform::UpdateScreenSize() {
  std::array<int, 2> size{};
  Input::SetPixelRatio(static_cast<float>(FitCanvas(size.data(), kMaxPixelRatio)));
  if (size[0] != Screen::width() || size[1] != Screen::height()) Screen::SetSize(size[0], size[1]);
}

void WebPlatform::SetPaused(bool paused) {
  if (paused == m_Paused) return;
  m_Paused = paused;
  Lifecycle::SendApplicationPause(paused);
}

void WebPlatform::OnPageHidden(bool hidden) {
  if (!m_Closed) SetPaused(hidden);
}

void WebPlatform::OnPageClosed() {
  if (m_Closed) return;
  m_Closed = true;
  // The page may be gone before another frame runs: the quit is sent now, and the main
  // loop, never woken again, sends nothing more.
  Application::Quit();
  Lifecycle::SendApplicationQuit();
}

void WebPlatform::RunLoop(std::unique_ptr<MainLoop> loop) {
  m_Loop = std::move(loop);
  ScheduleFrame(0.0);
}

void WebPlatform::RunPass() {
  if (!m_Loop || m_Closed) return;
  if (!m_Loop->RunPass()) {
    m_Loop.reset();
    return;
  }
  ScheduleFrame(m_Loop->restSeconds() * 1000.0);
}

// The rest before this pass has been taken already (ScheduleFrame): the events are read at once.
void WebPlatform::PumpEvents([[maybe_unused]] double waitSeconds) {
  std::array<double, kPointerValues> values{};
  std::array<char, 32> key{};
  bool resized = false;
  for (int kind; (kind = NextEvent(values.data(), static_cast<int>(values.size()), key.data(),
                                   static_cast<int>(key.size()))) != kNone;) {
    const auto x = static_cast<float>(values[kX]);
    const auto y = static_cast<float>(values[kY]);
    const PointerId pointer{values[kTouch] != 0.0, static_cast<std::int64_t>(values[kId])};
    switch (kind) {
      case kPointerDown:
      case kPointerUp:
        Input::OnPointer(x, y, kind == kPointerDown, pointer, values[kTime]);
        break;
      case kPointerMove:
        Input::OnPointerMove(x, y, pointer);
        break;
      case kPointerCancel:
        Input::OnPointerCancel(pointer);
        break;
      case kKey:
        Input::OnKey(key.data());
        break;
      case kResize:
        resized = true;
        break;
      default:
        break;
    }
  }
  if (resized) UpdateScreenSize();
  m_FrameStart = Now();
}

double WebPlatform::Now() { return emscripten_get_now() / 1000.0; }

void WebPlatform::Present() { m_Graphics->Present(FrameLoop::drawList()); }

void WebPlatform::EndFrame(bool presented) { NoteFrame((Now() - m_FrameStart) * 1000.0, presented ? 1 : 0); }

}  // namespace engine
