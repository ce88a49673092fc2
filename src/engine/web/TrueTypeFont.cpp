/*
 * Turns font files into glyph pictures and compiles the stb_truetype implementation into the
 * program, which only one source file may do. Load puts the main font at index 0 of m_Faces and
 * AddFallback appends others behind it. Render decodes the text, picks a face for each character,
 * lays out pen positions and then merges the glyphs' coverage into one image. LineHeight supplies
 * that image's height, from the main font alone.
 */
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
  // Continuation bytes and the leads 0xC0 and 0xC1 cannot start a character: they give -1, and so
  // U+FFFD.
  int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
  if (extra < 0) return kReplacement;
  // Keeps the lead's payload bits: five, four or three of them for one, two or three extra bytes.
  // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC, the euro sign.
  char32_t code = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks a sequence is not consumed, so the next call starts on it: E2 41 gives
    // U+FFFD and then A.
    if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (byte(at++) & 0x3F);
  }
  return code;
}

}  // namespace

TrueTypeFont::TrueTypeFont() = default;

// Defined here, where stbtt_fontinfo is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TrueTypeFont::~TrueTypeFont() = default;

bool TrueTypeFont::Read(const std::string& path, Face& face, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the font " + path;
    return false;
  }
  face.data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // The font info keeps a pointer into face.data, so the bytes must stay unchanged as long as the
  // face lives. Moving a Face is fine, as a moved vector keeps its buffer.
  face.info = std::make_unique<stbtt_fontinfo>();
  const int offset = face.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(face.info.get(), face.data.data(), offset)) {
    error = path + " is not a TrueType or OpenType font";
    return false;
  }
  return true;
}

bool TrueTypeFont::Load(const std::string& path, std::string& error) {
  // Read into a local face first, so a failed load leaves the fonts already held in place. A
  // successful one drops the fallbacks too.
  Face face;
  if (!Read(path, face, error)) return false;
  m_Faces.clear();
  m_Faces.push_back(std::move(face));
  return true;
}

bool TrueTypeFont::AddFallback(const std::string& path, std::string& error) {
  Face face;
  // Index 0 belongs to the main font, so a fallback is refused until one is loaded; error is then
  // left as it was.
  if (m_Faces.empty() || !Read(path, face, error)) return false;
  m_Faces.push_back(std::move(face));
  return true;
}

void TrueTypeFont::ClearFallbacks() {
  // The size check keeps resize from adding a blank face to an empty list, which Loaded would then
  // report as a font.
  if (m_Faces.size() > 1) m_Faces.resize(1);
}

float TrueTypeFont::Scale(const Face& face, int pixelSize) {
  // Pixels per font unit, from the face's own em: 2048 units at 32 pixels give 1/64.
  return stbtt_ScaleForMappingEmToPixels(face.info.get(), static_cast<float>(pixelSize));
}

int TrueTypeFont::LineHeight(int pixelSize) const {
  if (m_Faces.empty()) return pixelSize;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(m_Faces.front().info.get(), &ascent, &descent, &gap);
  // The descent is negative below the baseline, so subtracting it adds. With 1900, -500 and a
  // scale of 1/64 the height is 37.5, rounded up to 38.
  return static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * Scale(m_Faces.front(), pixelSize)));
}

Image TrueTypeFont::Render(std::string_view text, int pixelSize) const {
  if (m_Faces.empty() || text.empty() || pixelSize <= 0) return {};
  const Face& primary = m_Faces.front();
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(primary.info.get(), &ascent, &descent, &gap);
  const float baseline = std::round(static_cast<float>(ascent) * Scale(primary, pixelSize));

  // Each character's glyph, in the game's font where it has one, else in the first
  // fallback that has it, else the game font's missing-glyph box.
  struct Glyph {
    const Face* face;
    int index;
    float scale;
  };
  std::vector<Glyph> glyphs;
  for (std::size_t at = 0; at < text.size();) {
    const int code = static_cast<int>(NextCodePoint(text, at));
    Glyph glyph{&primary, stbtt_FindGlyphIndex(primary.info.get(), code), 0.0f};
    // Glyph index 0 means the font lacks the character; the search ends at the first fallback with
    // another index.
    for (std::size_t f = 1; glyph.index == 0 && f < m_Faces.size(); ++f) {
      const int index = stbtt_FindGlyphIndex(m_Faces[f].info.get(), code);
      if (index != 0) glyph = Glyph{&m_Faces[f], index, 0.0f};
    }
    glyph.scale = Scale(*glyph.face, pixelSize);
    glyphs.push_back(glyph);
  }
  // Pen positions first, so that the picture is made once at its final width.
  std::vector<float> pen(glyphs.size());
  float x = 0.0f;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    pen[i] = x;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(g.face->info.get(), g.index, &advance, &bearing);
    x += static_cast<float>(advance) * g.scale;
    // Kerning looks up two glyph indices in one font, so a pair from different faces gets none.
    if (i + 1 < glyphs.size() && glyphs[i + 1].face == g.face)
      x += static_cast<float>(stbtt_GetGlyphKernAdvance(g.face->info.get(), g.index, glyphs[i + 1].index)) * g.scale;
  }
  // At least one pixel wide, even when no character moves the pen.
  const int width = std::max(1, static_cast<int>(std::ceil(x)));
  const int height = LineHeight(pixelSize);
  // Clear pixels are white too, so that linear filtering does not darken the edges of the letters.
  Image image(width, height, 0x00FFFFFFu);
  std::vector<unsigned char> coverage;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    const stbtt_fontinfo* info = g.face->info.get();
    // The pen's fraction goes into the rasteriser and its whole part into left: a pen at 10.3
    // draws with a shift of 0.3 from column 10.
    const float shift = pen[i] - std::floor(pen[i]);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(info, g.index, g.scale, g.scale, shift, 0.0f, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A space has no box to draw; its advance is already in the pen positions.
    if (w <= 0 || h <= 0) continue;
    coverage.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmapSubpixel(info, coverage.data(), w, h, w, g.scale, g.scale, shift, 0.0f, g.index);
    const int left = static_cast<int>(std::floor(pen[i])) + x0;
    const int top = static_cast<int>(baseline) + y0;
    for (int row = 0; row < h; ++row) {
      const int py = top + row;
      // A fallback glyph taller than the main font's line is cropped here.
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
