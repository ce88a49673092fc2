#pragma once
#include "app/art/CoverageMask.h"
#include "app/art/Paint.h"
#include "app/art/Shape.h"
#include "engine/render/Image.h"

namespace app::art {

// Paints shapes onto an image it observes, compositing "over" what is there, in the
// image's own non-premultiplied ARGB. Shapes, paints, offsets and blurs are given in
// design units, scale image pixels each, so a piece is drawn once and comes out at any
// resolution; masks and whole images are placed in pixels.
class ImagePainter {
 public:
  explicit ImagePainter(engine::Image& image, float scale = 1.0f);

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const CoverageMask& mask, const Paint& paint);
  // The mask with its top-left corner at (left, top) of the image.
  void Fill(const CoverageMask& mask, const Paint& paint, int left, int top);
  // The shape's blurred silhouette, moved by offset, in the given colour.
  void DropShadow(const Shape& shape, engine::Vector2 offset, float blur, const engine::Color& color);
  // The pixels a shape covers, for blurring or clipping before painting.
  CoverageMask Mask(const Shape& shape) const;
  // Composites a whole image with its top-left corner at (x, y), unscaled.
  void Draw(const engine::Image& source, int x, int y);

  int Width() const { return m_Image.width; }
  int Height() const { return m_Image.height; }
  // Image pixels per design unit.
  float Scale() const { return m_Scale; }

 private:
  Shape ToPixels(const Shape& shape) const;
  // The design point at the centre of pixel (x, y).
  engine::Vector2 DesignPoint(int x, int y) const;
  void Blend(int x, int y, const engine::Color& color, float coverage);

  engine::Image& m_Image;
  float m_Scale;
};

}  // namespace app::art
