/*
 * Connects the game's announcements to the page's accessibility attributes through small
 * JavaScript functions. Install must run before Say, which writes into the live region it creates
 * and does nothing without it. Describe replaces the canvas's label.
 */
#include "engine/web/WebAccessibility.h"

#include <emscripten.h>

namespace engine {
namespace {

// Can be called again: the region is found by its id and not added twice. A label or tabindex the
// page has already set is kept.
EM_JS(void, InstallLiveRegion, (), {
  const canvas = Module.canvas || document.getElementById('canvas');
  if (canvas) {
    canvas.setAttribute('role', 'application');
    if (!canvas.getAttribute('aria-label')) canvas.setAttribute('aria-label', 'numrise');
    if (!canvas.hasAttribute('tabindex')) canvas.setAttribute('tabindex', '0');
  }
  if (document.getElementById('numrise-live')) return;
  const live = document.createElement('div');
  live.id = 'numrise-live';
  live.setAttribute('role', 'status');
  live.setAttribute('aria-live', 'polite');
  live.setAttribute('aria-atomic', 'true');
  // Read, never seen: a box of one pixel clipped away, as screen-reader-only text is.
  live.style.cssText = 'position:absolute;width:1px;height:1px;margin:-1px;padding:0;border:0;' +
                       'overflow:hidden;clip:rect(0 0 0 0);clip-path:inset(50%);white-space:nowrap';
  document.body.appendChild(live);
});

// The no-break space is written here, on the page, where no font draws it.
EM_JS(void, SetLiveText, (const char* text, int marked), {
  const live = document.getElementById('numrise-live');
  if (live) live.textContent = marked ? UTF8ToString(text) + '\u00a0' : UTF8ToString(text);
});

EM_JS(void, SetCanvasLabel, (const char* text), {
  const canvas = Module.canvas || document.getElementById('canvas');
  if (canvas) canvas.setAttribute('aria-label', UTF8ToString(text));
});

// A browser without matchMedia counts as wanting full motion.
EM_JS(int, ReducedMotionWanted, (), {
  return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

}  // namespace

void WebAccessibility::Install() { InstallLiveRegion(); }

void WebAccessibility::Say(const std::string& text) {
  // Flipped before use, so the first line goes out plain and the second marked. Saying one line
  // twice therefore still changes the region's text, which is what makes a screen reader speak.
  m_Odd = !m_Odd;
  SetLiveText(text.c_str(), m_Odd ? 0 : 1);
}

void WebAccessibility::Describe(const std::string& whatItIs) { SetCanvasLabel(whatItIs.c_str()); }

bool WebAccessibility::PrefersReducedMotion() { return ReducedMotionWanted() != 0; }

}  // namespace engine
