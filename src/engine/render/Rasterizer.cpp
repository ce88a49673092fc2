#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr std::uint32_t kRedBlue = 0x00FF00FFu;
// Resampled pictures kept, and the largest one kept (in pixels).
constexpr std::size_t kStamps = 64;
constexpr int kLargestStamp = 256 * 256;
// Pixels resampled at a time for an upright picture too large to keep.
constexpr int kBandPixels = 16 * 1024;

std::uint64_t NextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

int Unit(float v) { return v <= 0.0f ? 0 : (v >= 1.0f ? 256 : static_cast<int>(v * 256.0f + 0.5f)); }

// Two 8-bit channels at once (in bits 0-7 and 16-23), mixed with a weight of 0..256.
std::uint32_t Mix2(std::uint32_t a, std::uint32_t b, int w) {
  return ((a * static_cast<std::uint32_t>(256 - w) + b * static_cast<std::uint32_t>(w)) >> 8) & kRedBlue;
}

std::uint32_t Bilinear(const RasterTexture& t, int x0, int y0, int wx, int wy) {
  const int x1 = std::clamp(x0 + 1, 0, t.width - 1), y1 = std::clamp(y0 + 1, 0, t.height - 1);
  x0 = std::clamp(x0, 0, t.width - 1);
  y0 = std::clamp(y0, 0, t.height - 1);
  const std::uint32_t* row0 = &t.pixels[static_cast<std::size_t>(y0) * static_cast<std::size_t>(t.width)];
  const std::uint32_t* row1 = &t.pixels[static_cast<std::size_t>(y1) * static_cast<std::size_t>(t.width)];
  const std::uint32_t p00 = row0[x0], p01 = row0[x1], p10 = row1[x0], p11 = row1[x1];
  const std::uint32_t rb = Mix2(Mix2(p00 & kRedBlue, p01 & kRedBlue, wx), Mix2(p10 & kRedBlue, p11 & kRedBlue, wx), wy);
  const std::uint32_t ag = Mix2(Mix2((p00 >> 8) & kRedBlue, (p01 >> 8) & kRedBlue, wx),
                                Mix2((p10 >> 8) & kRedBlue, (p11 >> 8) & kRedBlue, wx), wy);
  return rb | (ag << 8);
}

// A texel coordinate in 1/65536 of a texel, held to a range where a sliver of a
// triangle (a pixel centre far outside the picture, or NaN) cannot overflow it.
std::int64_t Fixed(double texels) {
  constexpr double kLimit = 1e12;
  const double scaled = texels * 65536.0;
  if (!(scaled > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (!(scaled < kLimit)) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(std::floor(scaled));
}

// A cell of a fixed texel coordinate, clamped to where Bilinear clamps it anyway.
int Cell(std::int64_t fixed, int size) { return static_cast<int>(std::clamp<std::int64_t>(fixed >> 16, -1, size)); }
int Weight(std::int64_t fixed) { return static_cast<int>((fixed >> 8) & 0xFF); }

// A premultiplied colour's tint: red, green, blue and alpha factors of 0..256.
struct Tint {
  int r, g, b, a;
  explicit Tint(const DrawList::Vertex& v) : r(Unit(v.r * v.a)), g(Unit(v.g * v.a)), b(Unit(v.b * v.a)), a(Unit(v.a)) {}
  std::uint32_t Solid() const {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::min(255, v * 255 / 256 + (v == 256 ? 1 : 0))); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
  }
  std::uint32_t Apply(std::uint32_t p) const {
    const std::uint32_t pa = ((p >> 24) * static_cast<std::uint32_t>(a)) >> 8;
    const std::uint32_t pr = (((p >> 16) & 0xFF) * static_cast<std::uint32_t>(r)) >> 8;
    const std::uint32_t pg = (((p >> 8) & 0xFF) * static_cast<std::uint32_t>(g)) >> 8;
    const std::uint32_t pb = ((p & 0xFF) * static_cast<std::uint32_t>(b)) >> 8;
    return (pa << 24) | (pr << 16) | (pg << 8) | pb;
  }
};

// Source over destination, the source premultiplied.
void Blend(std::uint32_t& dst, std::uint32_t src) {
  const std::uint32_t sa = src >> 24;
  if (sa == 0) return;
  if (sa == 255) {
    dst = src | 0xFF000000u;
    return;
  }
  const int keep = static_cast<int>(256 - sa - (sa >> 7));
  const std::uint32_t rb = (((dst & kRedBlue) * static_cast<std::uint32_t>(keep)) >> 8) & kRedBlue;
  const std::uint32_t g = (((dst & 0xFF00u) * static_cast<std::uint32_t>(keep)) >> 8) & 0xFF00u;
  dst = 0xFF000000u | ((rb + (src & kRedBlue)) & kRedBlue) | ((g + (src & 0xFF00u)) & 0xFF00u);
}

#if defined(__SSE2__)
// Bilinear filtering of one pixel, a channel in each 16-bit lane: left holds the texels
// p00 and p10, right p01 and p11; across by wx (in every lane), then down by wy (256 - w
// in the low four lanes, w in the high four). The result is in the low four lanes,
// exactly what Bilinear gives.
__m128i Filter(__m128i left, __m128i right, __m128i wx, __m128i wy) {
  const __m128i across = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(left, _mm_sub_epi16(_mm_set1_epi16(256), wx)), _mm_mullo_epi16(right, wx)), 8);
  const __m128i down = _mm_mullo_epi16(across, wy);
  return _mm_srli_epi16(_mm_add_epi16(down, _mm_srli_si128(down, 8)), 8);
}

__m128i DownWeights(int w) {
  const short keep = static_cast<short>(256 - w), take = static_cast<short>(w);
  return _mm_setr_epi16(keep, keep, keep, keep, take, take, take, take);
}
#endif

// count pixels from out on, filtered (each texel clamped to the texture's edge), tinted
// and blended; the texel coordinates start at (u, v) and step by (du, dv) per pixel.
void BlendRunClamped(const RasterTexture& t, std::uint32_t* out, int count, std::int64_t u, std::int64_t du,
                     std::int64_t v, std::int64_t dv, const Tint& tint) {
  for (int i = 0; i < count; ++i, u += du, v += dv)
    Blend(out[i], tint.Apply(Bilinear(t, Cell(u, t.width), Cell(v, t.height), Weight(u), Weight(v))));
}

// The same where all four texels of every pixel lie inside the texture. The vector form
// computes exactly what Bilinear, Tint::Apply and Blend do, a channel in each 16-bit
// lane, without the clamping.
void BlendRun(const RasterTexture& t, std::uint32_t* out, int count, std::int64_t u, std::int64_t du, std::int64_t v,
              std::int64_t dv, const Tint& tint, bool vectorPath) {
#if defined(__SSE2__)
  if (!vectorPath) {
    BlendRunClamped(t, out, count, u, du, v, dv, tint);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(256);
  const __m128i tints = _mm_setr_epi16(static_cast<short>(tint.b), static_cast<short>(tint.g),
                                       static_cast<short>(tint.r), static_cast<short>(tint.a), 0, 0, 0, 0);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const std::size_t stride = static_cast<std::size_t>(t.width);
  for (int i = 0; i < count; ++i, u += du, v += dv) {
    const std::uint32_t* row0 =
        &t.pixels[static_cast<std::size_t>(v >> 16) * stride + static_cast<std::size_t>(u >> 16)];
    // [p00 p10 p01 p11] as 32-bit lanes, then the left pair and the right pair widened.
    const __m128i quad = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0)),
                                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + stride)));
    const __m128i left = _mm_unpacklo_epi8(_mm_unpacklo_epi64(quad, zero), zero);
    const __m128i right = _mm_unpacklo_epi8(_mm_unpackhi_epi64(quad, zero), zero);
    __m128i texel = Filter(left, right, _mm_set1_epi16(static_cast<short>(Weight(u))), DownWeights(Weight(v)));
    texel = _mm_srli_epi16(_mm_mullo_epi16(texel, tints), 8);
    // Source over destination: keep = 256 - alpha - alpha / 128 of the destination.
    const __m128i alpha = _mm_shufflelo_epi16(texel, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i keep = _mm_sub_epi16(_mm_sub_epi16(full, alpha), _mm_srli_epi16(alpha, 7));
    const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(out[i])), zero);
    const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8), texel);
    out[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_or_si128(_mm_packus_epi16(mixed, zero), opaque)));
  }
#else
  (void)vectorPath;
  BlendRunClamped(t, out, count, u, du, v, dv, tint);
#endif
}

// count pixels of from, tinted, over the same count of out; the vector form does two
// pixels at a time with exactly Tint::Apply's and Blend's arithmetic.
void BlendSpan(std::uint32_t* out, const std::uint32_t* from, int count, const Tint& tint, bool vectorPath) {
  const bool plain = tint.r == 256 && tint.g == 256 && tint.b == 256 && tint.a == 256;
  int i = 0;
#if defined(__SSE2__)
  if (vectorPath) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const short b = static_cast<short>(tint.b), g = static_cast<short>(tint.g), r = static_cast<short>(tint.r),
                a = static_cast<short>(tint.a);
    const __m128i tints = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    for (; i + 2 <= count; i += 2) {
      __m128i src = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + i)), zero);
      if (!plain) src = _mm_srli_epi16(_mm_mullo_epi16(src, tints), 8);
      const __m128i alpha =
          _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i keep = _mm_sub_epi16(_mm_sub_epi16(full, alpha), _mm_srli_epi16(alpha, 7));
      const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out + i)), zero);
      const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8), src);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_packus_epi16(mixed, zero), opaque));
    }
  }
#else
  (void)vectorPath;
#endif
  for (; i < count; ++i) Blend(out[i], plain ? from[i] : tint.Apply(from[i]));
}

// The pixels [from, from + count) of a row whose drawn pixels are [spans[0], spans[3]) and
// opaque ones [spans[1], spans[2]): clear pixels change nothing, and an opaque pixel of
// an untinted picture replaces what is under it, so those are skipped and copied.
void BlendSpannedRow(std::uint32_t* out, const std::uint32_t* from, int first, int count, const int* spans,
                     const Tint& tint, bool vectorPath) {
  const int end = first + count;
  const int drawnBegin = std::max(first, spans[0]), drawnEnd = std::min(end, spans[3]);
  if (drawnBegin >= drawnEnd) return;
  const bool plain = tint.r == 256 && tint.g == 256 && tint.b == 256 && tint.a == 256;
  const int opaqueBegin = plain ? std::clamp(spans[1], drawnBegin, drawnEnd) : drawnEnd;
  const int opaqueEnd = plain ? std::clamp(spans[2], opaqueBegin, drawnEnd) : drawnEnd;
  BlendSpan(out + (drawnBegin - first), from + drawnBegin, opaqueBegin - drawnBegin, tint, vectorPath);
  std::copy(from + opaqueBegin, from + opaqueEnd, out + (opaqueBegin - first));
  BlendSpan(out + (opaqueEnd - first), from + opaqueEnd, drawnEnd - opaqueEnd, tint, vectorPath);
}

// A texel coordinate (texture pixels, centres at .5) split into a cell and a weight.
void Split(float texel, int& cell, int& weight) {
  const float f = std::floor(texel);
  cell = static_cast<int>(f);
  weight = static_cast<int>((texel - f) * 256.0f);
}

// The edge p -> q as a plane over the screen: positive to its left (counter-clockwise
// inside). The two triangles that share an edge see it from both ends; it is always
// computed from the same end, so one sees exactly the negative of the other, and a pixel
// centre on it belongs to just one of them.
struct Edge {
  float dx = 0, dy = 0, c = 0;
  bool flipped = false;
  bool owner = true;
  Edge(const DrawList::Vertex& p0, const DrawList::Vertex& q0) {
    flipped = q0.y < p0.y || (q0.y == p0.y && q0.x > p0.x);
    const DrawList::Vertex& p = flipped ? q0 : p0;
    const DrawList::Vertex& q = flipped ? p0 : q0;
    dx = -(q.y - p.y);
    dy = q.x - p.x;
    c = (q.y - p.y) * p.x - (q.x - p.x) * p.y;
    if (flipped) {
      dx = -dx;
      dy = -dy;
      c = -c;
    }
    // A pixel centre on the edge goes to the side that walks it downwards.
    owner = !flipped;
  }
  float Row(float y) const { return dy * y + c; }
  float At(float x, float y) const { return dx * x + Row(y); }
  bool Owns(float w) const { return w > 0.0f || (w == 0.0f && owner); }
};

}  // namespace

RasterTexture RasterTexture::FromImage(const Image& image, int shrink) {
  RasterTexture t;
  t.serial = NextSerial();
  if (image.Empty()) return t;
  shrink = std::clamp(shrink, 1, std::min(image.width, image.height));
  t.width = image.width / shrink;
  t.height = image.height / shrink;
  t.pixels.resize(static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height));
  const std::uint32_t count = static_cast<std::uint32_t>(shrink * shrink);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      std::uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int dy = 0; dy < shrink; ++dy)
        for (int dx = 0; dx < shrink; ++dx) {
          const std::uint32_t p = image.At(x * shrink + dx, y * shrink + dy);
          const std::uint32_t pa = p >> 24;
          a += pa;
          r += ((p >> 16) & 0xFF) * pa / 255;
          g += ((p >> 8) & 0xFF) * pa / 255;
          b += (p & 0xFF) * pa / 255;
        }
      t.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)] =
          ((a / count) << 24) | ((r / count) << 16) | ((g / count) << 8) | (b / count);
    }
  return t;
}

void Rasterizer::Fill(const RasterTarget& target, const PixelRect& area, const Color& color) {
  const PixelRect r = area.Intersect({0, 0, target.width, target.height});
  auto c = [](float v) { return static_cast<std::uint32_t>(v <= 0.0f ? 0 : (v >= 1.0f ? 255 : v * 255.0f + 0.5f)); };
  const std::uint32_t value = 0xFF000000u | (c(color.r) << 16) | (c(color.g) << 8) | c(color.b);
  for (int y = r.y0; y < r.y1; ++y) {
    std::uint32_t* row = target.Row(y);
    std::fill(row + r.x0, row + r.x1, value);
  }
}

void Rasterizer::Draw(const RasterTarget& target, const DrawList& list, const DrawList::Item& item,
                      const RasterTexture* texture, const PixelRect& clip) {
  PixelRect area = clip.Intersect(item.bounds).Intersect({0, 0, target.width, target.height});
  if (item.clip >= 0) area = area.Intersect(list.clips()[static_cast<std::size_t>(item.clip)]);
  if (area.Empty()) return;
  if (texture && (texture->width <= 0 || texture->height <= 0)) return;
  const DrawList::Vertex* v = &list.vertices()[static_cast<std::size_t>(item.firstVertex)];
  const bool upright = item.vertexCount == 4 && v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x &&
                       v[1].x == v[2].x && v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[3].u && v[1].u == v[2].u;
  if (upright) {
    DrawUpright(target, list, item, texture, area);
    return;
  }
  const int* idx = &list.indices()[static_cast<std::size_t>(item.firstIndex)];
  const DrawList::Vertex* all = list.vertices().data();
  for (int i = 0; i + 2 < item.indexCount; i += 3)
    DrawTriangle(target, all[idx[i]], all[idx[i + 1]], all[idx[i + 2]], texture, area);
}

void Rasterizer::DrawUpright(const RasterTarget& target, const DrawList& list, const DrawList::Item& item,
                             const RasterTexture* texture, const PixelRect& clip) {
  const DrawList::Vertex* v = &list.vertices()[static_cast<std::size_t>(item.firstVertex)];
  int x0 = static_cast<int>(std::lround(v[0].x)), x1 = static_cast<int>(std::lround(v[1].x));
  int y0 = static_cast<int>(std::lround(v[0].y)), y1 = static_cast<int>(std::lround(v[3].y));
  float uL = v[0].u, uR = v[1].u, vT = v[0].v, vB = v[3].v;
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(uL, uR);
  }
  if (y1 < y0) {
    std::swap(y0, y1);
    std::swap(vT, vB);
  }
  const PixelRect r = clip.Intersect({x0, y0, x1, y1});
  if (r.Empty()) return;
  const Tint tint(v[0]);
  if (!texture) {
    const std::uint32_t solid = tint.Solid();
    for (int y = r.y0; y < r.y1; ++y) {
      std::uint32_t* row = target.Row(y);
      for (int x = r.x0; x < r.x1; ++x) Blend(row[x], solid);
    }
    return;
  }
  const int w = x1 - x0, h = y1 - y0;
  std::uint32_t texel = 0;
  if (m_Shortcuts && OneTexel(*texture, uL, uR, vT, vB, texel)) {
    // Filtering equal texels gives that texel: the picture is one colour.
    const std::uint32_t color = tint.Apply(texel);
    for (int y = r.y0; y < r.y1; ++y) {
      std::uint32_t* row = target.Row(y);
      for (int x = r.x0; x < r.x1; ++x) Blend(row[x], color);
    }
    return;
  }
  int texelX = 0, texelY = 0;
  if (m_Shortcuts && TexelForPixel(*texture, uL, uR, vT, vB, w, h, texelX, texelY)) {
    const std::size_t stride = static_cast<std::size_t>(texture->width);
    for (int y = r.y0; y < r.y1; ++y) {
      const std::uint32_t* from =
          &texture->pixels[static_cast<std::size_t>(texelY + y - y0) * stride + static_cast<std::size_t>(texelX)];
      BlendSpan(target.Row(y) + r.x0, from + (r.x0 - x0), r.width(), tint, m_VectorPath);
    }
    return;
  }
  if (m_KeepPictures && w * h <= kLargestStamp) {
    const Stamp& stamp = StampFor(*texture, uL, uR, vT, vB, w, h);
    for (int y = r.y0; y < r.y1; ++y) {
      std::uint32_t* row = target.Row(y);
      const std::uint32_t* from = &stamp.pixels[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(w)];
      if (m_Shortcuts)
        BlendSpannedRow(row + r.x0, from, r.x0 - x0, r.width(), &stamp.spans[static_cast<std::size_t>(y - y0) * 4],
                        tint, m_VectorPath);
      else
        BlendSpan(row + r.x0, from + (r.x0 - x0), r.width(), tint, m_VectorPath);
    }
    return;
  }
  // Resampled a band of rows at a time: the texel columns are found once per band.
  const int band = std::clamp(kBandPixels / r.width(), 1, r.height());
  m_Row.resize(static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(band));
  for (int top = r.y0; top < r.y1; top += band) {
    const int bottom = std::min(r.y1, top + band);
    Resample(*texture, uL, uR, vT, vB, x0, y0, x1, y1, {r.x0, top, r.x1, bottom}, m_Columns, m_Weights, m_Row.data(),
             r.width(), m_VectorPath);
    for (int y = top; y < bottom; ++y) {
      std::uint32_t* row = target.Row(y);
      const std::uint32_t* from = &m_Row[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(r.width())];
      BlendSpan(row + r.x0, from, r.width(), tint, m_VectorPath);
    }
  }
}

// The texels of the quad [x0, x1) x [y0, y1) inside area, a row of out for each row of
// area. A pixel's texel depends on its place in the quad alone.
void Rasterizer::Resample(const RasterTexture& texture, float uL, float uR, float vT, float vB, int x0, int y0, int x1,
                          int y1, const PixelRect& area, std::vector<int>& columns, std::vector<int>& weights,
                          std::uint32_t* out, int outStride, [[maybe_unused]] bool vectorPath) {
  const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  const float du = (uR - uL) / static_cast<float>(x1 - x0), dv = (vB - vT) / static_cast<float>(y1 - y0);
  columns.resize(static_cast<std::size_t>(area.width()));
  weights.resize(static_cast<std::size_t>(area.width()));
  for (int x = area.x0; x < area.x1; ++x) {
    const float u = uL + (static_cast<float>(x - x0) + 0.5f) * du;
    Split(u * tw - 0.5f, columns[static_cast<std::size_t>(x - area.x0)],
          weights[static_cast<std::size_t>(x - area.x0)]);
  }
  // Columns clamped to the texture once per row of work, not once per texel.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int cell = columns[i];
    columns[i] = std::clamp(cell, 0, texture.width - 1);
    weights[i] |= std::clamp(cell + 1, 0, texture.width - 1) << 16;
  }
  for (int y = area.y0; y < area.y1; ++y) {
    int cellY, weightY;
    Split((vT + (static_cast<float>(y - y0) + 0.5f) * dv) * th - 0.5f, cellY, weightY);
    const std::size_t stride = static_cast<std::size_t>(texture.width);
    const std::uint32_t* row0 =
        &texture.pixels[static_cast<std::size_t>(std::clamp(cellY, 0, texture.height - 1)) * stride];
    const std::uint32_t* row1 =
        &texture.pixels[static_cast<std::size_t>(std::clamp(cellY + 1, 0, texture.height - 1)) * stride];
    std::uint32_t* outRow = out + static_cast<std::ptrdiff_t>(y - area.y0) * outStride;
#if defined(__SSE2__)
    if (vectorPath) {
      const __m128i zero = _mm_setzero_si128(), wy = DownWeights(weightY);
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c0 = columns[i], c1 = weights[i] >> 16;
        const __m128i left = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row0[c0])),
                                                                  _mm_cvtsi32_si128(static_cast<int>(row1[c0]))),
                                               zero);
        const __m128i right = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(row0[c1])),
                                                                   _mm_cvtsi32_si128(static_cast<int>(row1[c1]))),
                                                zero);
        const __m128i texel = Filter(left, right, _mm_set1_epi16(static_cast<short>(weights[i] & 0xFFFF)), wy);
        outRow[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(texel, zero)));
      }
      continue;
    }
#endif
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int c0 = columns[i], c1 = weights[i] >> 16, wx = weights[i] & 0xFFFF;
      const std::uint32_t p00 = row0[c0], p01 = row0[c1], p10 = row1[c0], p11 = row1[c1];
      const std::uint32_t rb =
          Mix2(Mix2(p00 & kRedBlue, p01 & kRedBlue, wx), Mix2(p10 & kRedBlue, p11 & kRedBlue, wx), weightY);
      const std::uint32_t ag = Mix2(Mix2((p00 >> 8) & kRedBlue, (p01 >> 8) & kRedBlue, wx),
                                    Mix2((p10 >> 8) & kRedBlue, (p11 >> 8) & kRedBlue, wx), weightY);
      outRow[i] = rb | (ag << 8);
    }
  }
}

const Rasterizer::Stamp& Rasterizer::StampFor(const RasterTexture& texture, float uL, float uR, float vT, float vB,
                                              int width, int height) {
  ++m_Uses;
  Stamp* oldest = nullptr;
  for (Stamp& stamp : m_Stamps) {
    if (stamp.serial == texture.serial && stamp.width == width && stamp.height == height && stamp.uL == uL &&
        stamp.uR == uR && stamp.vT == vT && stamp.vB == vB) {
      stamp.lastUsed = m_Uses;
      return stamp;
    }
    if (!oldest || stamp.lastUsed < oldest->lastUsed) oldest = &stamp;
  }
  // A new slot while there is room; else the least recently used picture makes way, its
  // memory taken over: pictures coming and going (a panel growing in) do not ask for it
  // again each frame. It is given back at rest (GiveBackPictures).
  if (m_Stamps.size() < kStamps) {
    m_Stamps.emplace_back();
    oldest = &m_Stamps.back();
  }
  Stamp& stamp = *oldest;
  stamp.serial = texture.serial;
  stamp.uL = uL;
  stamp.uR = uR;
  stamp.vT = vT;
  stamp.vB = vB;
  stamp.width = width;
  stamp.height = height;
  stamp.lastUsed = m_Uses;
  // Only ever grown: the picture is written whole below, and a smaller one in a larger
  // slot leaves the rest unused rather than cleared each time.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (stamp.pixels.size() < pixels) stamp.pixels.resize(pixels);
  Resample(texture, uL, uR, vT, vB, 0, 0, width, height, {0, 0, width, height}, m_Columns, m_Weights,
           stamp.pixels.data(), width, m_VectorPath);
  // Slots taken over keep their memory, so that pictures coming and going (a panel
  // growing in) do not ask for it again each frame; only well past the bound is any of it
  // given back.

  if (stamp.spans.size() < static_cast<std::size_t>(height) * 4)
    stamp.spans.resize(static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = &stamp.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
    int* spans = &stamp.spans[static_cast<std::size_t>(y) * 4];
    int begin = 0, end = width;
    while (begin < end && row[begin] == 0) ++begin;
    while (end > begin && row[end - 1] == 0) --end;
    // The longest run of opaque pixels between them.
    int bestBegin = begin, bestEnd = begin;
    for (int x = begin; x < end;) {
      if (row[x] >> 24 != 0xFF) {
        ++x;
        continue;
      }
      const int runBegin = x;
      while (x < end && row[x] >> 24 == 0xFF) ++x;
      if (x - runBegin > bestEnd - bestBegin) {
        bestBegin = runBegin;
        bestEnd = x;
      }
    }
    spans[0] = begin;
    spans[1] = bestBegin;
    spans[2] = bestEnd;
    spans[3] = end;
  }
  return stamp;
}

std::size_t Rasterizer::GiveBackPictures(std::size_t keep) {
  std::size_t given = 0;
  std::size_t held = 0;
  for (const Stamp& stamp : m_Stamps) held += stamp.pixels.capacity();
  while (held > keep) {
    Stamp* oldest = nullptr;
    for (Stamp& stamp : m_Stamps)
      if (stamp.pixels.capacity() > 0 && (!oldest || stamp.lastUsed < oldest->lastUsed)) oldest = &stamp;
    if (!oldest) return given;
    held -= oldest->pixels.capacity();
    given += oldest->pixels.capacity();
    std::vector<std::uint32_t>().swap(oldest->pixels);
    std::vector<int>().swap(oldest->spans);
    oldest->serial = 0;
    oldest->lastUsed = -1;
  }
  return given;
}

bool Rasterizer::OneTexel(const RasterTexture& texture, float uL, float uR, float vT, float vB, std::uint32_t& texel) {
  // Every texel a pixel of the quad can be filtered from: the cells around both ends, as
  // Resample clamps them.
  const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  const int c0 = std::clamp(static_cast<int>(std::floor(std::min(uL, uR) * tw - 0.5f)) - 1, 0, texture.width - 1);
  const int c1 = std::clamp(static_cast<int>(std::floor(std::max(uL, uR) * tw - 0.5f)) + 2, 0, texture.width - 1);
  const int r0 = std::clamp(static_cast<int>(std::floor(std::min(vT, vB) * th - 0.5f)) - 1, 0, texture.height - 1);
  const int r1 = std::clamp(static_cast<int>(std::floor(std::max(vT, vB) * th - 0.5f)) + 2, 0, texture.height - 1);
  // Only worth asking of a few texels shown large (an overlay stretched from a 4 x 4
  // picture over the screen).
  constexpr int kMostTexels = 256;
  if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMostTexels) return false;
  const std::size_t stride = static_cast<std::size_t>(texture.width);
  texel = texture.pixels[static_cast<std::size_t>(r0) * stride + static_cast<std::size_t>(c0)];
  for (int y = r0; y <= r1; ++y)
    for (int x = c0; x <= c1; ++x)
      if (texture.pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x)] != texel) return false;
  return true;
}

bool Rasterizer::TexelForPixel(const RasterTexture& texture, float uL, float uR, float vT, float vB, int width,
                               int height, int& texelX, int& texelY) {
  if (width != static_cast<int>(std::lround((uR - uL) * static_cast<float>(texture.width))) ||
      height != static_cast<int>(std::lround((vB - vT) * static_cast<float>(texture.height))))
    return false;
  // The texels Resample would take, worked out as it does: each a whole texel with no
  // weight on its neighbour, one after the other.
  auto walk = [](float start, float end, int pixels, int size, int& first) {
    const float step = (end - start) / static_cast<float>(pixels);
    const float texels = static_cast<float>(size);
    for (int i = 0; i < pixels; ++i) {
      int cell, weight;
      Split((start + (static_cast<float>(i) + 0.5f) * step) * texels - 0.5f, cell, weight);
      if (i == 0) first = cell;
      if (weight != 0 || cell != first + i || cell < 0 || cell >= size) return false;
    }
    return true;
  };
  return walk(uL, uR, width, texture.width, texelX) && walk(vT, vB, height, texture.height, texelY);
}

void Rasterizer::DrawTriangle(const RasterTarget& target, const DrawList::Vertex& a, const DrawList::Vertex& b0,
                              const DrawList::Vertex& c0, const RasterTexture* texture, const PixelRect& clip) const {
  const DrawList::Vertex* b = &b0;
  const DrawList::Vertex* c = &c0;
  const Edge ab0(a, *b);
  const float area = ab0.At(c->x, c->y);
  if (area == 0.0f) return;
  if (area < 0.0f) std::swap(b, c);
  // Each edge runs counter-clockwise; inside, all three are positive.
  const Edge ea(*b, *c), eb(*c, a), ec(a, *b);
  const float total = ec.At(c->x, c->y);
  if (!(total > 0.0f)) return;
  const PixelRect box{static_cast<int>(std::floor(std::min({a.x, b->x, c->x}))),
                      static_cast<int>(std::floor(std::min({a.y, b->y, c->y}))),
                      static_cast<int>(std::ceil(std::max({a.x, b->x, c->x}))) + 1,
                      static_cast<int>(std::ceil(std::max({a.y, b->y, c->y}))) + 1};
  const PixelRect r = clip.Intersect(box);
  if (r.Empty()) return;
  const Tint tint(a);
  const std::uint32_t solid = tint.Solid();
  const float tw = texture ? static_cast<float>(texture->width) : 0.0f;
  const float th = texture ? static_cast<float>(texture->height) : 0.0f;
  // Texture coordinates as planes over the screen, in texels, so that a pixel's texel is
  // found with two products and no division.
  const float inv = 1.0f / total;
  const float uX = (ea.dx * a.u + eb.dx * b->u + ec.dx * c->u) * inv * tw;
  const float uY = (ea.dy * a.u + eb.dy * b->u + ec.dy * c->u) * inv * tw;
  const float uC = (ea.c * a.u + eb.c * b->u + ec.c * c->u) * inv * tw - 0.5f;
  const float vX = (ea.dx * a.v + eb.dx * b->v + ec.dx * c->v) * inv * th;
  const float vY = (ea.dy * a.v + eb.dy * b->v + ec.dy * c->v) * inv * th;
  const float vC = (ea.c * a.v + eb.c * b->v + ec.c * c->v) * inv * th - 0.5f;
  const std::int64_t uStep = Fixed(uX), vStep = Fixed(vX);
  for (int y = r.y0; y < r.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float rowA = ea.Row(py), rowB = eb.Row(py), rowC = ec.Row(py);
    // The pixels near the row's span inside all three edges are candidates; the test
    // itself decides, so the span need only be wide enough.
    float lo = -1e30f, hi = 1e30f;
    for (const auto& [e, row] : {std::pair<const Edge&, float>{ea, rowA}, {eb, rowB}, {ec, rowC}}) {
      if (e.dx > 0.0f)
        lo = std::max(lo, -row / e.dx);
      else if (e.dx < 0.0f)
        hi = std::min(hi, -row / e.dx);
      else if (row < 0.0f) {
        lo = 1.0f;
        hi = 0.0f;
      }
    }
    if (lo > hi) continue;
    const float left = static_cast<float>(r.x0) - 2.0f, right = static_cast<float>(r.x1) + 2.0f;
    int x0 = std::max(r.x0, static_cast<int>(std::floor(std::clamp(lo, left, right) - 0.5f)) - 1);
    int x1 = std::min(r.x1, static_cast<int>(std::ceil(std::clamp(hi, left, right) - 0.5f)) + 2);
    // Each edge's value only grows (or only falls) along a row, so the pixels inside all
    // three make one run: tested from both ends, the pixels between need no test.
    auto inside = [&](int x) {
      const float px = static_cast<float>(x) + 0.5f;
      return ea.Owns(ea.dx * px + rowA) && eb.Owns(eb.dx * px + rowB) && ec.Owns(ec.dx * px + rowC);
    };
    while (x0 < x1 && !inside(x0)) ++x0;
    while (x1 > x0 && !inside(x1 - 1)) --x1;
    if (x0 >= x1) continue;
    std::uint32_t* out = target.Row(y);
    if (!texture) {
      for (int x = x0; x < x1; ++x) Blend(out[x], solid);
      continue;
    }
    // Texel coordinates in 1/65536 of a texel, a whole number of steps from the row's
    // start: the value at a pixel depends on the pixel alone, wherever the run begins.
    const std::int64_t u = Fixed(static_cast<double>(uY) * py + uC + 0.5 * uX) + uStep * x0;
    const std::int64_t v = Fixed(static_cast<double>(vY) * py + vC + 0.5 * vX) + vStep * x0;
    const std::int64_t uEnd = u + uStep * (x1 - 1 - x0), vEnd = v + vStep * (x1 - 1 - x0);
    // A run whose four texels all lie inside the texture (as the sprites of an atlas do)
    // is read without clamping each texel.
    const bool within = std::min(u, uEnd) >= 0 && std::min(v, vEnd) >= 0 &&
                        (std::max(u, uEnd) >> 16) <= texture->width - 2 &&
                        (std::max(v, vEnd) >> 16) <= texture->height - 2;
    if (within)
      BlendRun(*texture, out + x0, x1 - x0, u, uStep, v, vStep, tint, m_VectorPath);
    else
      BlendRunClamped(*texture, out + x0, x1 - x0, u, uStep, v, vStep, tint);
  }
}

}  // namespace engine
