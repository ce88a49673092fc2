#include "app/art/ImagePainter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/art/ColorSpace.h"

namespace app::art {
namespace {

using engine::Color;
using engine::Image;

// The largest difference of one channel between two images; the colour of a fully
// clear pixel does not count.
int LargestChannelDifference(const Image& a, const Image& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] >> 24 == 0 && b.pixels[i] >> 24 == 0) continue;
    for (int shift = 0; shift < 32; shift += 8) {
      const int pa = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
      const int pb = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      worst = std::max(worst, std::abs(pa - pb));
    }
  }
  return worst;
}

// Drawing in design units at a scale is the same as drawing the magnified shapes and
// paints in pixels: that is what lets a piece be drawn once for any resolution.
TEST(ImagePainterTest, DrawingAtAScaleEqualsDrawingTheMagnifiedDesign) {
  Image scaled(120, 120);
  ImagePainter atScale(scaled, 2.5f);
  atScale.Fill(Shape::RoundRect({4.0f, 6.0f}, {40.0f, 30.0f}, 7.0f),
               Paint::Vertical({{6.0f, Color::FromRgb(0x3366CC)}, {30.0f, Color::FromRgb(0xCC6633)}}));
  atScale.Fill(Shape::Circle({30.0f, 30.0f}, 12.0f), Paint::Solid(Color::FromRgb(0x22AA55, 0.6f)));

  Image direct(120, 120);
  ImagePainter inPixels(direct);
  inPixels.Fill(Shape::RoundRect({10.0f, 15.0f}, {100.0f, 75.0f}, 17.5f),
                Paint::Vertical({{15.0f, Color::FromRgb(0x3366CC)}, {75.0f, Color::FromRgb(0xCC6633)}}));
  inPixels.Fill(Shape::Circle({75.0f, 75.0f}, 30.0f), Paint::Solid(Color::FromRgb(0x22AA55, 0.6f)));

  EXPECT_LE(LargestChannelDifference(scaled, direct), 1);
}

// A shadow blurs only the shape's neighbourhood; near the image's edges, where that
// neighbourhood is cut off, it must still equal blurring the whole image.
TEST(ImagePainterTest, ShadowEqualsBlurringTheWholeImage) {
  struct Case {
    const char* name;
    Shape shape;
    engine::Vector2 offset;
    float blur;
  };
  const Case cases[] = {
      {"middle", Shape::Circle({50.0f, 50.0f}, 15.0f), {0.0f, 4.0f}, 3.0f},
      {"against the corner", Shape::RoundRect({-10.0f, -5.0f}, {30.0f, 25.0f}, 6.0f), {3.0f, 3.0f}, 5.0f},
      {"partly outside", Shape::Circle({95.0f, 60.0f}, 20.0f), {2.0f, 0.0f}, 4.0f},
  };
  const Color shadow{0.0f, 0.0f, 0.1f, 0.5f};
  for (const Case& test : cases) {
    Image local(100, 100);
    ImagePainter(local).DropShadow(test.shape, test.offset, test.blur, shadow);

    Image whole(100, 100);
    ImagePainter canvas(whole);
    CoverageMask mask = canvas.Mask(test.shape.Translate(test.offset));
    mask.Blur(test.blur);
    canvas.Fill(mask, Paint::Solid(shadow));

    EXPECT_LE(LargestChannelDifference(local, whole), 1) << test.name;
  }
}

// Painting over what is there: half-covered white over clear is white at half alpha
// (the colour is not darkened by the clear pixel), and the same over opaque black is
// a mid grey, opaque.
TEST(ImagePainterTest, PartialCoverageCompositesOver) {
  Image clear(2, 1);
  Image black(2, 1, 0xFF000000u);
  // A square edge through the middle of pixel 0's column: half of it is covered.
  const Shape half = Shape::RoundRect({0.5f, -1.0f}, {3.0f, 2.0f}, 0.0f);
  ImagePainter(clear).Fill(half, Paint::Solid(Color::White()));
  ImagePainter(black).Fill(half, Paint::Solid(Color::White()));
  EXPECT_EQ(clear.At(0, 0), 0x80FFFFFFu);
  EXPECT_EQ(black.At(0, 0), 0xFF808080u);
  EXPECT_EQ(clear.At(1, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace app::art
