#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Image.h"

namespace engine {

// Decodes the bytes of an image file (PNG, BMP or JPEG) into an Image, telling the format
// from the bytes themselves. Both builds read with stb_image, in one file for both.
class ImageDecoder {
 public:
  // Nothing for bytes that no decoder accepts.
  static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
