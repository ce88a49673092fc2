#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Image.h"

namespace engine {

// Decodes the bytes of an image file into an Image, telling the format from the bytes
// themselves. It is all the platform's library, so there is no file for both builds, only
// the two platform parts: engine/render/desktop (SDL_image: PNG, BMP, JPEG and whatever
// else it reads) and engine/render/web (stb_image: PNG, BMP and JPEG).
class ImageDecoder {
 public:
  // Nothing for bytes that no decoder accepts.
  static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
