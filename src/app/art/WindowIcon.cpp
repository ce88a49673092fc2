#include "app/art/WindowIcon.h"

#include <cstdint>

#include "app/art/Canvas.h"
#include "app/art/IconArt.h"
#include "app/art/TileArt.h"

namespace app::art {
namespace {

// The look of the face: the royal blue of a 2, deep enough for the white crown to stand out.
constexpr int kFaceNumber = 2;

// Each pixel of the result is the average of a square of the large picture, weighted by
// alpha so that the transparent corners do not darken the rim.
engine::Image ScaleDown(const engine::Image& source, int pixels) {
  engine::Image out(pixels, pixels);
  const int step = source.width / pixels;
  if (step < 1 || source.height / pixels < 1) return out;
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      double a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < step; ++sy) {
        for (int sx = 0; sx < step; ++sx) {
          const std::uint32_t p = source.At(x * step + sx, y * step + sy);
          const double alpha = static_cast<double>(p >> 24) / 255.0;
          a += alpha;
          r += alpha * static_cast<double>((p >> 16) & 0xFF);
          g += alpha * static_cast<double>((p >> 8) & 0xFF);
          b += alpha * static_cast<double>(p & 0xFF);
        }
      }
      if (a <= 0) continue;
      const auto channel = [a](double sum) { return static_cast<std::uint32_t>(sum / a + 0.5) & 0xFF; };
      const auto alpha = static_cast<std::uint32_t>(a / (step * step) * 255.0 + 0.5) & 0xFF;
      out.At(x, y) = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  }
  return out;
}

}  // namespace

engine::Image WindowIcon::Build() {
  const SpriteArt face = TileArt::Face(kFaceNumber);
  engine::Image large(face.image.width, face.image.height);
  Canvas canvas(large);
  canvas.Draw(face.image, 0, 0);
  const SpriteArt crown = IconArt::Crown();
  // On the top surface, above the face's darker lip.
  const int lip = static_cast<int>(TileArt::kEdgeHeight);
  canvas.Draw(crown.image, (large.width - crown.image.width) / 2, (large.height - crown.image.height) / 2 - lip / 2);
  return ScaleDown(large, kPixels);
}

}  // namespace app::art
