// numrise_web_icon OUTPUT_FOLDER: draws the page's icons with the game's own art, the
// window's icon (the lemon face of a 7 with the crown of the best number) on the game's
// backdrop, and writes icon-192.png, icon-512.png and icon-maskable-512.png, the last
// with its tile inside the middle 80 % that a phone's mask keeps.
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#include "app/art/IconArt.h"
#include "app/art/ImagePainter.h"
#include "app/art/TileArt.h"
#include "app/art/TilePalette.h"

namespace {

using app::art::ImagePainter;
using app::art::Paint;
using app::art::Shape;
using engine::Color;
using engine::Image;

constexpr int kFaceNumber = 7;
constexpr int kSize = 512;

std::vector<unsigned char> ToRgba(const Image& image) {
  std::vector<unsigned char> rgba;
  rgba.reserve(image.pixels.size() * 4);
  for (const std::uint32_t p : image.pixels) {
    rgba.push_back(static_cast<unsigned char>(p >> 16));
    rgba.push_back(static_cast<unsigned char>(p >> 8));
    rgba.push_back(static_cast<unsigned char>(p));
    rgba.push_back(static_cast<unsigned char>(p >> 24));
  }
  return rgba;
}

bool Write(const Image& image, int size, const std::string& path) {
  std::vector<unsigned char> rgba = ToRgba(image);
  if (size != image.width) {
    std::vector<unsigned char> smaller(static_cast<std::size_t>(size) * size * 4);
    stbir_resize_uint8_srgb(rgba.data(), image.width, image.height, 0, smaller.data(), size, size, 0, 4, 3, 0);
    rgba = std::move(smaller);
  }
  if (stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) return true;
  std::fprintf(stderr, "numrise_web_icon: cannot write %s\n", path.c_str());
  return false;
}

// The white picture in the colour a face's number is written in.
Image Tinted(Image white, const Color& ink) {
  for (std::uint32_t& p : white.pixels) {
    const auto channel = [](float c, std::uint32_t v) {
      return static_cast<std::uint32_t>(c * static_cast<float>(v) + 0.5f);
    };
    p = (p & 0xFF000000u) | channel(ink.r, (p >> 16) & 0xFF) << 16 | channel(ink.g, (p >> 8) & 0xFF) << 8 |
        channel(ink.b, p & 0xFF);
  }
  return white;
}

Image Scaled(const Image& from, int width, int height) {
  std::vector<unsigned char> in = ToRgba(from), out(static_cast<std::size_t>(width) * height * 4);
  stbir_resize_uint8_srgb(in.data(), from.width, from.height, 0, out.data(), width, height, 0, 4, 3, 0);
  Image image(width, height);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = std::uint32_t{out[i * 4 + 3]} << 24 | std::uint32_t{out[i * 4]} << 16 |
                      std::uint32_t{out[i * 4 + 1]} << 8 | out[i * 4 + 2];
  }
  return image;
}

// The face, faceShare of the icon's width and centred, with the crown on its top surface,
// on a backdrop with rounded corners (cornerShare of the width; zero fills the square for
// a mask to cut).
Image Icon(float faceShare, float cornerShare) {
  Image icon(kSize, kSize);
  ImagePainter canvas(icon);
  const float size = static_cast<float>(kSize);
  canvas.Fill(Shape::RoundRect({0.0f, 0.0f}, {size, size}, cornerShare * size),
              Paint::Vertical({{0.0f, Color::FromRgb(0x2D3066)}, {size, Color::FromRgb(0x1B1F2E)}}));
  const Image face = app::art::TileArt::Face(kFaceNumber).image;
  const float scale = faceShare * size / static_cast<float>(face.width);
  const Image big = Scaled(face, static_cast<int>(face.width * scale), static_cast<int>(face.height * scale));
  canvas.Draw(big, (kSize - big.width) / 2, (kSize - big.height) / 2);
  const Image crown = Tinted(app::art::IconArt::Crown().image, app::art::TilePalette::TextColor(kFaceNumber));
  const Image bigCrown = Scaled(crown, static_cast<int>(crown.width * scale), static_cast<int>(crown.height * scale));
  const int lip = static_cast<int>(app::art::TileArt::kEdgeHeight * scale);
  canvas.Draw(bigCrown, (kSize - bigCrown.width) / 2, (kSize - bigCrown.height) / 2 - lip / 2);
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: numrise_web_icon OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  const Image rounded = Icon(0.7f, 0.18f);
  const Image maskable = Icon(0.56f, 0.0f);
  const bool ok = Write(rounded, 192, folder + "/icon-192.png") && Write(rounded, 512, folder + "/icon-512.png") &&
                  Write(maskable, 512, folder + "/icon-maskable-512.png");
  return ok ? 0 : 1;
}
