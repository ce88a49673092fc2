#include "engine/render/ImageDecoder.h"

#include <climits>
#include <memory>

// stb_image rather than SDL_image: the game reads a PNG now and then, and SDL_image
// would map its TIFF, JPEG, WebP, JBIG and LERC libraries into every run for it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace engine {

std::optional<Image> ImageDecoder::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  int width = 0, height = 0, channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
      stbi_image_free);
  if (!rgba || width <= 0 || height <= 0) return std::nullopt;
  Image image(width, height);
  const stbi_uc* p = rgba.get();
  for (std::uint32_t& pixel : image.pixels) {
    pixel = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    p += 4;
  }
  return image;
}

}  // namespace engine
