#include "engine/web/TrueTypeFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[at] and moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0) return kReplacement;
  char32_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (byte(at++) & 0x3F);
  }
  return code;
}

}  // namespace

TrueTypeFont::TrueTypeFont() : m_Info(std::make_unique<stbtt_fontinfo>()) {}

TrueTypeFont::~TrueTypeFont() = default;

bool TrueTypeFont::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the font " + path;
    return false;
  }
  m_Data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(m_Data.data(), 0);
  if (m_Data.empty() || offset < 0 || !stbtt_InitFont(m_Info.get(), m_Data.data(), offset)) {
    error = path + " is not a TrueType font";
    m_Data.clear();
    return false;
  }
  m_Loaded = true;
  return true;
}

float TrueTypeFont::Scale(int pixelSize) const {
  return stbtt_ScaleForMappingEmToPixels(m_Info.get(), static_cast<float>(pixelSize));
}

int TrueTypeFont::LineHeight(int pixelSize) const {
  if (!m_Loaded) return pixelSize;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(m_Info.get(), &ascent, &descent, &gap);
  return static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * Scale(pixelSize)));
}

Image TrueTypeFont::Render(std::string_view text, int pixelSize) const {
  if (!m_Loaded || text.empty() || pixelSize <= 0) return {};
  const float scale = Scale(pixelSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(m_Info.get(), &ascent, &descent, &gap);
  const float baseline = std::round(static_cast<float>(ascent) * scale);

  std::vector<int> glyphs;
  for (std::size_t at = 0; at < text.size();) {
    glyphs.push_back(stbtt_FindGlyphIndex(m_Info.get(), static_cast<int>(NextCodePoint(text, at))));
  }
  // Pen positions first, so that the picture is made once at its final width.
  std::vector<float> pen(glyphs.size());
  float x = 0.0f;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    pen[i] = x;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(m_Info.get(), glyphs[i], &advance, &bearing);
    x += static_cast<float>(advance) * scale;
    if (i + 1 < glyphs.size())
      x += static_cast<float>(stbtt_GetGlyphKernAdvance(m_Info.get(), glyphs[i], glyphs[i + 1])) * scale;
  }
  const int width = std::max(1, static_cast<int>(std::ceil(x)));
  const int height = LineHeight(pixelSize);
  Image image(width, height, 0x00FFFFFFu);
  std::vector<unsigned char> coverage;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const float shift = pen[i] - std::floor(pen[i]);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(m_Info.get(), glyphs[i], scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) continue;
    coverage.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmapSubpixel(m_Info.get(), coverage.data(), w, h, w, scale, scale, shift, 0.0f, glyphs[i]);
    const int left = static_cast<int>(std::floor(pen[i])) + x0;
    const int top = static_cast<int>(baseline) + y0;
    for (int row = 0; row < h; ++row) {
      const int py = top + row;
      if (py < 0 || py >= height) continue;
      for (int col = 0; col < w; ++col) {
        const int px = left + col;
        if (px < 0 || px >= width) continue;
        const std::uint32_t alpha = coverage[static_cast<std::size_t>(row) * w + col];
        std::uint32_t& pixel = image.At(px, py);
        // Neighbouring glyphs may overlap by a pixel: the stronger coverage wins.
        if (alpha > pixel >> 24) pixel = alpha << 24 | 0x00FFFFFFu;
      }
    }
  }
  return image;
}

}  // namespace engine
