/*
 * Composites coverage and colour onto an image that the canvas holds by reference, so the image
 * has to outlive it. Shapes, masks and whole images end up in Blend, one pixel at a time; Erase
 * alone writes alpha directly. DropShadow goes through a CoverageMask because a blur needs the
 * neighbouring pixels before any colour is laid down.
 */
#include "app/art/Canvas.h"

#include <algorithm>
#include <cmath>

#include "app/art/ColorSpace.h"

namespace app::art {

Canvas::Canvas(engine::Image& image) : m_Image(image) {}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  shape.Rasterise(Width(), Height(), [this, &paint](int x, int y, float coverage) {
    // Paint is sampled at the pixel's centre, hence the half.
    Blend(x, y, paint.At({x + 0.5f, y + 0.5f}), coverage);
  });
}

void Canvas::Fill(const CoverageMask& mask, const Paint& paint) {
  const int w = std::min(mask.Width(), Width());
  const int h = std::min(mask.Height(), Height());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float coverage = mask.At(x, y);
      if (coverage > 0.0f) Blend(x, y, paint.At({x + 0.5f, y + 0.5f}), coverage);
    }
  }
}

void Canvas::DropShadow(const Shape& shape, engine::Vector2 offset, float blur, const engine::Color& color) {
  CoverageMask mask = CoverageMask::FromShape(shape.Translate(offset), Width(), Height());
  mask.Blur(blur);
  Fill(mask, Paint::Solid(color));
}

void Canvas::Erase(const Shape& shape) {
  shape.Rasterise(Width(), Height(), [this](int x, int y, float coverage) {
    std::uint32_t& pixel = m_Image.At(x, y);
    const float alpha = static_cast<float>(pixel >> 24) / 255.0f * (1.0f - coverage);
    // Only the alpha byte changes: 255 at coverage 0.25 becomes lround(191.25) = 191, and the
    // colour bits stay.
    pixel = (pixel & 0x00FFFFFFu) | static_cast<std::uint32_t>(std::lround(alpha * 255.0f)) << 24;
  });
}

void Canvas::Draw(const engine::Image& source, int x, int y) {
  for (int sy = 0; sy < source.height; ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= Height()) continue;
    for (int sx = 0; sx < source.width; ++sx) {
      const int tx = x + sx;
      if (tx < 0 || tx >= Width()) continue;
      const std::uint32_t pixel = source.At(sx, sy);
      if (pixel >> 24 != 0) Blend(tx, ty, ColorSpace::FromArgb(pixel), 1.0f);
    }
  }
}

// Does not check bounds, so x and y must already lie within the image.
void Canvas::Blend(int x, int y, const engine::Color& color, float coverage) {
  std::uint32_t& pixel = m_Image.At(x, y);
  const float sourceAlpha = color.a * coverage;
  if (sourceAlpha <= 0.0f) return;
  const std::uint32_t below = pixel;
  if (sourceAlpha >= 1.0f || below >> 24 == 0) {
    pixel = ColorSpace::ToArgb(color.WithAlpha(sourceAlpha));
    return;
  }
  const engine::Color under = ColorSpace::FromArgb(below);
  const float underWeight = under.a * (1.0f - sourceAlpha);
  const float alpha = sourceAlpha + underWeight;
  // Dividing by the combined alpha keeps the result non-premultiplied. Half-opaque over
  // half-opaque gives 0.5 + 0.25 = 0.75, with the upper colour weighing 0.5 / 0.75, two thirds.
  const auto channel = [&](float over, float back) { return (over * sourceAlpha + back * underWeight) / alpha; };
  pixel = ColorSpace::ToArgb({channel(color.r, under.r), channel(color.g, under.g), channel(color.b, under.b), alpha});
}

}  // namespace app::art
