// The browser's ImageEncoder: stb_image_write in place of SDL_image.
#include "engine/render/ImageEncoder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <vector>

namespace engine {

bool ImageEncoder::SavePng(const Image& image, const std::filesystem::path& file, std::string& error) {
  if (image.Empty()) {
    error = "there is no picture to write";
    return false;
  }
  std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
  std::uint8_t* p = rgba.data();
  // Each 0xAARRGGBB word becomes the bytes R, G, B, A that PNG stores: 0x80FF4020 is written as FF
  // 40 20 80. Shifting gives this order whatever the machine's byte order.
  for (const std::uint32_t pixel : image.pixels) {
    *p++ = static_cast<std::uint8_t>(pixel >> 16);
    *p++ = static_cast<std::uint8_t>(pixel >> 8);
    *p++ = static_cast<std::uint8_t>(pixel);
    *p++ = static_cast<std::uint8_t>(pixel >> 24);
  }
  // The rows lie packed, so the stride is width * 4. stb returns 0 on failure without a reason,
  // hence the general message.
  if (!stbi_write_png(file.c_str(), image.width, image.height, 4, rgba.data(), image.width * 4)) {
    error = "cannot write the file";
    return false;
  }
  return true;
}

}  // namespace engine
