/*
 * Chooses between digit glyphs and whole text runs for measuring, and keeps the current device as
 * a plain pointer that owns nothing.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

namespace engine {
namespace {
Graphics* g_current = nullptr;
}

Graphics* Graphics::Current() { return g_current; }
void Graphics::SetCurrent(Graphics* graphics) { g_current = graphics; }

// Takes digits only, as each character indexes glyphs. Two digits of width 7 and advance 8 span 8
// + 7 = 15.
int DigitGlyphs::Width(std::string_view digits) const {
  int pen = 0, right = 0;
  for (const char c : digits) {
    const Glyph& glyph = glyphs[c - '0'];
    right = std::max(right, pen + glyph.width);
    pen += glyph.advance;
  }
  return right;
}

const DigitGlyphs* Graphics::DigitsFor(std::string_view text, int pixelSize) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return nullptr;
  return Digits(pixelSize);
}

int Graphics::RunWidth(std::string_view text, int pixelSize) {
  if (const DigitGlyphs* digits = DigitsFor(text, pixelSize)) return digits->Width(text);
  return GetTextRun(text, pixelSize).width;
}

}  // namespace engine
