#include "engine/core/web/WebLink.h"

#include <emscripten.h>

namespace engine {
namespace {

// With noopener, window.open answers null even when the tab opened, so an anchor is
// clicked instead and the browser's own popup rules decide.
EM_JS(int, OpenInNewTab, (const char* url), {
  const link = document.createElement('a');
  link.href = UTF8ToString(url);
  link.target = '_blank';
  link.rel = 'noopener noreferrer';
  document.body.appendChild(link);
  link.click();
  link.remove();
  return 1;
});

}  // namespace

bool WebLink::Open(const std::string& url) { return OpenInNewTab(url.c_str()) == 1; }

}  // namespace engine
