#include "engine/web/WebClipboard.h"

#include <emscripten.h>

namespace engine {
namespace {

// The write finishes later; a refusal then is only logged, as the tap has been answered.
EM_JS(int, WriteClipboard, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch((e) => console.warn('numrise: clipboard refused: ' + e));
  return 1;
});

}  // namespace

bool WebClipboard::SetText(const std::string& text) {
  if (!WriteClipboard(text.c_str())) return false;
  m_Text = text;
  return true;
}

}  // namespace engine
