// numrise_web_icon FONT.ttf OUTPUT_FOLDER: draws the page's icons with the game's own
// art (a tile face and its number, on the game's backdrop) and writes icon-192.png,
// icon-512.png and icon-maskable-512.png, the last with its tile inside the middle 80 %
// that a phone's mask keeps.
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>

#include "app/art/Canvas.h"
#include "app/art/TileArt.h"
#include "app/art/TilePalette.h"
#include "engine/web/TrueTypeFont.h"

namespace {

using app::art::Canvas;
using app::art::Paint;
using app::art::Shape;
using engine::Color;
using engine::Image;

constexpr int kNumber = 2;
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

// The text's white coverage in the number's ink colour.
Image Tinted(Image text, const Color& ink) {
  for (std::uint32_t& p : text.pixels) {
    const auto alpha = static_cast<std::uint32_t>((p >> 24) * ink.a);
    p = alpha << 24 | static_cast<std::uint32_t>(ink.r * 255.0f + 0.5f) << 16 |
        static_cast<std::uint32_t>(ink.g * 255.0f + 0.5f) << 8 | static_cast<std::uint32_t>(ink.b * 255.0f + 0.5f);
  }
  return text;
}

// A face of faceShare of the icon's width, centred, on a backdrop with rounded corners
// (cornerShare of the width; zero fills the square for a mask to cut).
Image Icon(const engine::TrueTypeFont& font, float faceShare, float cornerShare) {
  Image icon(kSize, kSize);
  Canvas canvas(icon);
  const float size = static_cast<float>(kSize);
  canvas.Fill(Shape::RoundRect({0.0f, 0.0f}, {size, size}, cornerShare * size),
              Paint::Vertical({{0.0f, Color::FromRgb(0x2D3066)}, {size, Color::FromRgb(0x1B1F2E)}}));
  const Image face = app::art::TileArt::Face(kNumber).image;
  Image scaled(static_cast<int>(faceShare * size), static_cast<int>(faceShare * size));
  std::vector<unsigned char> from = ToRgba(face), to(scaled.pixels.size() * 4);
  stbir_resize_uint8_srgb(from.data(), face.width, face.height, 0, to.data(), scaled.width, scaled.height, 0, 4, 3, 0);
  for (std::size_t i = 0; i < scaled.pixels.size(); ++i) {
    scaled.pixels[i] = std::uint32_t{to[i * 4 + 3]} << 24 | std::uint32_t{to[i * 4]} << 16 |
                       std::uint32_t{to[i * 4 + 1]} << 8 | to[i * 4 + 2];
  }
  const int left = (kSize - scaled.width) / 2;
  canvas.Draw(scaled, left, left);
  const Image number = Tinted(font.Render(std::to_string(kNumber), static_cast<int>(scaled.width * 0.62f)),
                              app::art::TilePalette::TextColor(kNumber));
  const float labelRaise = app::art::TileArt::kLabelOffset * static_cast<float>(scaled.width);
  canvas.Draw(number, (kSize - number.width) / 2,
              static_cast<int>((size - static_cast<float>(number.height)) / 2.0f - labelRaise));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: numrise_web_icon FONT.ttf OUTPUT_FOLDER\n");
    return 2;
  }
  engine::TrueTypeFont font;
  std::string error;
  if (!font.Load(argv[1], error)) {
    std::fprintf(stderr, "numrise_web_icon: %s\n", error.c_str());
    return 1;
  }
  const std::string folder = argv[2];
  const Image rounded = Icon(font, 0.62f, 0.18f);
  const Image maskable = Icon(font, 0.5f, 0.0f);
  const bool ok = Write(rounded, 192, folder + "/icon-192.png") && Write(rounded, 512, folder + "/icon-512.png") &&
                  Write(maskable, 512, folder + "/icon-maskable-512.png");
  return ok ? 0 : 1;
}
