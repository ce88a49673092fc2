/*
 * Composites shapes, coverage masks and whole images onto one borrowed image. A shape is scaled
 * into pixels by ToPixels and rasterised to a coverage per pixel, while its paint is sampled back
 * in design units through DesignPoint, so outline and gradient agree at any scale. Opaque colour
 * at full coverage is written straight to the image, and the rest goes through Blend. Each call
 * paints over the earlier ones, so callers work from back to front.
 */
#include "app/art/ImagePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/art/ColorSpace.h"

namespace app::art {

// DesignPoint divides by the scale, so zero, a negative number or NaN falls back to 1.
ImagePainter::ImagePainter(engine::Image& image, float scale) : m_Image(image), m_Scale(scale > 0.0f ? scale : 1.0f) {}

void ImagePainter::Fill(const Shape& shape, const Paint& paint) {
  const Shape inPixels = ToPixels(shape);
  if (!paint.VariesAlongRow()) {
    // One colour per row: it is looked up once per row of the image, not per pixel.
    std::vector<engine::Color> rows(static_cast<std::size_t>(std::max(Height(), 0)));
    // The packed copy serves direct writes; the float copy is still needed to blend partly covered
    // edges.
    std::vector<std::uint32_t> packed(rows.size());
    for (int y = 0; y < Height(); ++y) {
      // Any x would do here, as the paint is constant along the row.
      rows[static_cast<std::size_t>(y)] = paint.At(DesignPoint(0, y));
      packed[static_cast<std::size_t>(y)] = ColorSpace::ToArgb(rows[static_cast<std::size_t>(y)]);
    }
    inPixels.Rasterise(Width(), Height(), [this, &rows, &packed](int x, int y, float coverage) {
      const auto row = static_cast<std::size_t>(y);
      if (coverage >= 1.0f && rows[row].a >= 1.0f) {
        m_Image.At(x, y) = packed[row];
      } else {
        Blend(x, y, rows[row], coverage);
      }
    });
    return;
  }
  inPixels.Rasterise(Width(), Height(), [this, &paint](int x, int y, float coverage) {
    Blend(x, y, paint.At(DesignPoint(x, y)), coverage);
  });
}

// The mask has the size of the image, so its coordinates match image pixels and it can be filled
// at (0, 0).
CoverageMask ImagePainter::Mask(const Shape& shape) const {
  return CoverageMask::FromShape(ToPixels(shape), Width(), Height());
}

void ImagePainter::Fill(const CoverageMask& mask, const Paint& paint) { Fill(mask, paint, 0, 0); }

void ImagePainter::Fill(const CoverageMask& mask, const Paint& paint, int left, int top) {
  // The loops run in mask coordinates, clipped to the image. With left = -3 they start at column
  // 3; a 20-wide mask at left = 90 on a 100-wide image stops at column 10. A mask wholly outside
  // gives empty ranges.
  const int x0 = std::max(0, -left);
  const int y0 = std::max(0, -top);
  const int x1 = std::min(mask.Width(), Width() - left);
  const int y1 = std::min(mask.Height(), Height() - top);
  const bool perRow = !paint.VariesAlongRow();
  for (int y = y0; y < y1; ++y) {
    const int ty = y + top;
    // The paint is sampled at the target row, not the mask row, so a gradient stays fixed to the
    // image wherever the mask is placed.
    const engine::Color rowColor = perRow ? paint.At(DesignPoint(0, ty)) : engine::Color::Clear();
    const std::uint32_t rowPacked = ColorSpace::ToArgb(rowColor);
    const bool rowOpaque = perRow && rowColor.a >= 1.0f;
    for (int x = x0; x < x1; ++x) {
      const float coverage = mask.At(x, y);
      if (coverage <= 0.0f) continue;
      const int tx = x + left;
      if (rowOpaque && coverage >= 1.0f) {
        m_Image.At(tx, ty) = rowPacked;
      } else {
        Blend(tx, ty, perRow ? rowColor : paint.At(DesignPoint(tx, ty)), coverage);
      }
    }
  }
}

void ImagePainter::DropShadow(const Shape& shape, engine::Vector2 offset, float blur, const engine::Color& color) {
  // Only the shape's neighbourhood is blurred: three standard deviations hold all the
  // shadow a byte can show.
  const Shape moved = ToPixels(shape.Translate(offset));
  const float sigma = std::max(blur, 0.0f) * m_Scale;
  const Shape::Box& box = moved.Bounds();
  // A blur of 3.5 at scale 2 gives sigma 7 and a reach of 22 pixels, the last one for the
  // antialiased edge.
  const float reach = 3.0f * sigma + 1.0f;
  const int left = std::max(0, static_cast<int>(std::floor(box.minX - reach)));
  const int top = std::max(0, static_cast<int>(std::floor(box.minY - reach)));
  const int right = std::min(Width(), static_cast<int>(std::ceil(box.maxX + reach)));
  const int bottom = std::min(Height(), static_cast<int>(std::ceil(box.maxY + reach)));
  if (right <= left || bottom <= top) return;
  // The silhouette is shifted so that the cropped region starts at the mask's origin; Fill adds
  // left and top back.
  CoverageMask mask = CoverageMask::FromShape(moved.Translate({static_cast<float>(-left), static_cast<float>(-top)}),
                                              right - left, bottom - top);
  mask.Blur(sigma);
  Fill(mask, Paint::Solid(color), left, top);
}

void ImagePainter::Draw(const engine::Image& source, int x, int y) {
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

Shape ImagePainter::ToPixels(const Shape& shape) const { return m_Scale == 1.0f ? shape : shape.Scale(m_Scale); }

engine::Vector2 ImagePainter::DesignPoint(int x, int y) const {
  return {(static_cast<float>(x) + 0.5f) / m_Scale, (static_cast<float>(y) + 0.5f) / m_Scale};
}

// Source-over for non-premultiplied colour. Half-opaque over half-opaque gives an under weight of
// 0.25 and an alpha of 0.75, so the new colour counts two thirds and the old one third. The
// division is sound because sourceAlpha is above zero by then.
void ImagePainter::Blend(int x, int y, const engine::Color& color, float coverage) {
  std::uint32_t& pixel = m_Image.At(x, y);
  const float sourceAlpha = color.a * coverage;
  if (sourceAlpha <= 0.0f) return;
  const std::uint32_t below = pixel;
  // A fully transparent pixel has no visible colour to mix in, so the source replaces it and keeps
  // its own hue.
  if (sourceAlpha >= 1.0f || below >> 24 == 0) {
    pixel = ColorSpace::ToArgb(color.WithAlpha(sourceAlpha));
    return;
  }
  const engine::Color under = ColorSpace::FromArgb(below);
  const float underWeight = under.a * (1.0f - sourceAlpha);
  const float alpha = sourceAlpha + underWeight;
  const auto channel = [&](float over, float back) { return (over * sourceAlpha + back * underWeight) / alpha; };
  pixel = ColorSpace::ToArgb({channel(color.r, under.r), channel(color.g, under.g), channel(color.b, under.b), alpha});
}

}  // namespace app::art
