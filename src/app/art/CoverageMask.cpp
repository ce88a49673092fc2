#include "app/art/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace app::art {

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
  const int length = horizontal ? m_Width : m_Height;
  const int lines = horizontal ? m_Height : m_Width;
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  std::vector<float> line(static_cast<std::size_t>(length));
  for (int l = 0; l < lines; ++l) {
    const auto at = [&](int i) -> float& { return horizontal ? Value(i, l) : Value(l, i); };
    for (int i = 0; i < length; ++i) line[static_cast<std::size_t>(i)] = at(i);
    // A running sum over the window; beyond the edges the image is empty.
    const auto sample = [&](int i) { return i >= 0 && i < length ? line[static_cast<std::size_t>(i)] : 0.0f; };
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) sum += sample(i);
    for (int i = 0; i < length; ++i) {
      at(i) = sum * scale;
      sum += sample(i + radius + 1) - sample(i - radius);
    }
  }
}

}  // namespace app::art
