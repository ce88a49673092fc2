#include "engine/sdl/TtfText.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Sizes above this are not kept apart (no text is set that large).
constexpr int kLargestSize = 4096;

// A blended SDL_ttf surface as a picture: 0xAARRGGBB, white with the glyphs' coverage.
Image ToImage(SDL_Surface* surface) {
  Image image;
  // The fonts' runs come as such already; a glyph of SDL_ttf's own may not.
  const bool asItIs = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* argb = asItIs ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return image;
  image = Image(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y)
    std::memcpy(&image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w)],
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  if (!asItIs) SDL_FreeSurface(argb);
  return image;
}

}  // namespace

TtfText::TtfText(std::string fontPath, MakeTexture make, DropTexture drop)
    : m_Fonts(std::move(fontPath)), m_Make(std::move(make)), m_Drop(std::move(drop)), m_Runs(m_Drop) {}

TtfText::~TtfText() = default;

TtfText::Size& TtfText::SizeOf(int pixelSize) {
  const std::size_t at = static_cast<std::size_t>(std::clamp(pixelSize, 0, kLargestSize));
  if (at >= m_Sizes.size()) m_Sizes.resize(at + 1);
  if (!m_Sizes[at]) m_Sizes[at] = std::make_unique<Size>();
  return *m_Sizes[at];
}

int TtfText::LineHeight(int pixelSize) {
  Size& size = SizeOf(pixelSize);
  if (size.lineHeight == 0) {
    size.lineHeight = m_Fonts.LineHeight(pixelSize);
  }
  return size.lineHeight;
}

bool TtfText::FollowLanguage() {
  if (!m_Fonts.FollowLanguage()) return false;
  m_Runs.Clear();
  return true;
}

const TextRun& TtfText::Run(std::string_view text, int pixelSize) {
  FollowLanguage();
  if (const TextRun* kept = m_Runs.Find(text, pixelSize)) return *kept;
  SDL_Surface* surface = m_Fonts.Render(text, pixelSize);
  if (!surface) return m_Empty;
  const Image image = ToImage(surface);
  SDL_FreeSurface(surface);
  if (image.Empty()) return m_Empty;
  TextRun run;
  run.width = image.width;
  run.height = LineHeight(pixelSize);
  run.texture = m_Make(image);
  return m_Runs.Keep(text, pixelSize, run, image.pixels.size());
}

bool TtfText::RenderDigits(const TtfLibrary& ttf, TTF_Font* font, Image& strip, DigitGlyphs& glyphs) {
  const int height = ttf.FontHeight(font);
  Image pictures[10];
  int width = 0;
  for (int d = 0; d < 10; ++d) {
    const Uint32 digit = static_cast<Uint32>('0' + d);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    SDL_Surface* surface = ttf.RenderGlyph32_Blended(font, digit, SDL_Color{255, 255, 255, 255});
    if (!surface || ttf.GlyphMetrics32(font, digit, &minX, &maxX, &minY, &maxY, &advance) != 0) {
      if (surface) SDL_FreeSurface(surface);
      return false;
    }
    pictures[d] = ToImage(surface);
    SDL_FreeSurface(surface);
    // A run is a line high: a taller or shorter picture would not line up with one.
    if (pictures[d].height != height || pictures[d].Empty()) return false;
    glyphs.glyphs[d].width = pictures[d].width;
    glyphs.glyphs[d].advance = advance;
    width += pictures[d].width + kDigitGap;
  }
  // A width of a power of two keeps every glyph's texture coordinates exact, so that a
  // glyph shown at its size reads its own texels as they are, as a whole run does.
  int stripWidth = 1;
  while (stripWidth < width) stripWidth *= 2;
  strip = Image(stripWidth, height);
  int x = 0;
  for (int d = 0; d < 10; ++d) {
    for (int y = 0; y < height; ++y)
      std::copy_n(&pictures[d].pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pictures[d].width)],
                  pictures[d].width, &strip.At(x, y));
    DigitGlyphs::Glyph& g = glyphs.glyphs[d];
    g.u0 = static_cast<float>(x) / static_cast<float>(stripWidth);
    g.u1 = static_cast<float>(x + g.width) / static_cast<float>(stripWidth);
    g.v0 = 0.0f;
    g.v1 = 1.0f;
    x += g.width + kDigitGap;
  }
  glyphs.height = height;
  return true;
}

const DigitGlyphs* TtfText::Digits(int pixelSize) {
  if (pixelSize < kSmallestDigitGlyphs) return nullptr;
  Size& size = SizeOf(pixelSize);
  if (!size.digitsTried) {
    size.digitsTried = true;
    TTF_Font* font = m_Fonts.GameFont(pixelSize);
    Image strip;
    if (font && RenderDigits(*m_Fonts.library(), font, strip, size.digits)) {
      size.digits.texture = m_Make(strip);
      size.hasDigits = size.digits.texture >= 0;
    }
  }
  return size.hasDigits ? &size.digits : nullptr;
}

}  // namespace engine
