#include "app/art/WindowIcon.h"

#include <algorithm>
#include <cstdint>

#include "app/art/IconArt.h"
#include "app/art/ImagePainter.h"
#include "app/art/TileArt.h"
#include "app/art/TilePalette.h"

namespace app::art {
namespace {

// The look of the face: the lemon of a 7, as on the desktop entry's icon.
constexpr int kFaceNumber = 7;

// The white icon in the colour a face's number is written in.
engine::Image Tinted(const engine::Image& white, const engine::Color& ink) {
  engine::Image out = white;
  const auto channel = [](float c, std::uint32_t v) {
    return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 1.0f) * static_cast<float>(v) + 0.5f);
  };
  for (std::uint32_t& p : out.pixels) {
    p = (p & 0xFF000000u) | channel(ink.r, (p >> 16) & 0xFF) << 16 | channel(ink.g, (p >> 8) & 0xFF) << 8 |
        channel(ink.b, p & 0xFF);
  }
  return out;
}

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
  ImagePainter canvas(large);
  canvas.Draw(face.image, 0, 0);
  const engine::Image crown = Tinted(IconArt::Crown().image, TilePalette::TextColor(kFaceNumber));
  // On the top surface, above the face's darker lip.
  const int lip = static_cast<int>(TileArt::kEdgeHeight);
  canvas.Draw(crown, (large.width - crown.width) / 2, (large.height - crown.height) / 2 - lip / 2);
  return ScaleDown(large, kPixels);
}

}  // namespace app::art
