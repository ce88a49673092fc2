#pragma once
#include "app/art/CoverageMask.h"
#include "app/art/Paint.h"
#include "app/art/Shape.h"
#include "engine/Image.h"

namespace app::art {

// Paints shapes onto an image it observes, compositing "over" what is there, in the
// image's own non-premultiplied ARGB.
class Canvas {
 public:
  explicit Canvas(engine::Image& image);

  void Fill(const Shape& shape, const Paint& paint);
  void Fill(const CoverageMask& mask, const Paint& paint);
  // The shape's blurred silhouette, moved by offset, in the given colour.
  void DropShadow(const Shape& shape, engine::Vector2 offset, float blur, const engine::Color& color);
  // Lowers the alpha where the shape covers, to cut holes into what was painted.
  void Erase(const Shape& shape);
  // Composites a whole image with its top-left corner at (x, y), unscaled.
  void Draw(const engine::Image& source, int x, int y);

  int Width() const { return m_Image.width; }
  int Height() const { return m_Image.height; }

 private:
  void Blend(int x, int y, const engine::Color& color, float coverage);

  engine::Image& m_Image;
};

}  // namespace app::art
