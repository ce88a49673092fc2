/*
 * Holds one float of coverage per pixel, row by row, and softens or combines these values before
 * they are painted. Blur alternates horizontal and vertical calls of BoxPass, since a box blur
 * splits into rows and columns. Pixels outside a mask count as uncovered, both in the blur and in
 * Multiply.
 */
#include "app/art/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace app::art {

// Negative sizes become 0. m_Values is sized from the two clamped members, which works because
// they are declared before it.
CoverageMask::CoverageMask(int width, int height)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Values(static_cast<std::size_t>(m_Width) * m_Height, 0.0f) {}

CoverageMask CoverageMask::FromShape(const Shape& shape, int width, int height) {
  CoverageMask mask(width, height);
  shape.Rasterise(mask.m_Width, mask.m_Height, [&mask](int x, int y, float coverage) { mask.Value(x, y) = coverage; });
  return mask;
}

void CoverageMask::Blur(float sigma) {
  if (sigma <= 0.0f) return;
  // Three box passes of width w have the variance of a Gaussian when 3 (w^2 - 1) / 12
  // equals sigma^2.
  const int width = std::max(1, static_cast<int>(std::lround(std::sqrt(4.0f * sigma * sigma + 1.0f))));
  // BoxPass averages 2 radius + 1 values, so an even width grows by one: sigma 4 gives width 8,
  // radius 4 and a window of 9. A sigma of 0.3 gives width 1 and leaves the mask unchanged.
  const int radius = width / 2;
  if (radius == 0) return;
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(radius, true);
    BoxPass(radius, false);
  }
}

void CoverageMask::Multiply(const CoverageMask& other) {
  for (int y = 0; y < m_Height; ++y) {
    for (int x = 0; x < m_Width; ++x) {
      const bool inOther = x < other.m_Width && y < other.m_Height;
      Value(x, y) *= inOther ? other.At(x, y) : 0.0f;
    }
  }
}

void CoverageMask::Invert() {
  for (float& v : m_Values) v = 1.0f - v;
}

void CoverageMask::BoxPass(int radius, bool horizontal) {
  // Running sums over a window of 2 radius + 1 values; beyond the edges the mask is
  // empty. The vertical pass keeps one running sum per column and walks the rows, so
  // both passes read memory in order.
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  // Reads come from a copy, because the window still needs old values at places already
  // overwritten.
  const std::vector<float> source = m_Values;
  if (horizontal) {
    for (int y = 0; y < m_Height; ++y) {
      const float* in = source.data() + static_cast<std::size_t>(y) * m_Width;
      const auto sample = [&](int x) { return x >= 0 && x < m_Width ? in[x] : 0.0f; };
      float sum = 0.0f;
      for (int x = -radius; x <= radius; ++x) sum += sample(x);
      for (int x = 0; x < m_Width; ++x) {
        Value(x, y) = sum * scale;
        sum += sample(x + radius + 1) - sample(x - radius);
      }
    }
    return;
  }
  std::vector<float> sums(static_cast<std::size_t>(m_Width), 0.0f);
  const auto row = [&](int y) { return source.data() + static_cast<std::size_t>(y) * m_Width; };
  for (int y = 0; y <= std::min(radius, m_Height - 1); ++y) {
    const float* in = row(y);
    for (int x = 0; x < m_Width; ++x) sums[static_cast<std::size_t>(x)] += in[x];
  }
  for (int y = 0; y < m_Height; ++y) {
    float* out = m_Values.data() + static_cast<std::size_t>(y) * m_Width;
    for (int x = 0; x < m_Width; ++x) out[x] = sums[static_cast<std::size_t>(x)] * scale;
    // With radius 4, row 0 sums rows 0 to 4; the step to row 1 adds row 5 and removes nothing. The
    // first removal is row 0, on the way to row 5.
    const int entering = y + radius + 1;
    const int leaving = y - radius;
    if (entering < m_Height) {
      const float* in = row(entering);
      for (int x = 0; x < m_Width; ++x) sums[static_cast<std::size_t>(x)] += in[x];
    }
    if (leaving >= 0) {
      const float* in = row(leaving);
      for (int x = 0; x < m_Width; ++x) sums[static_cast<std::size_t>(x)] -= in[x];
    }
  }
}

}  // namespace app::art
