#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// Writes pictures to files. There is no file for both builds, only the two platform
// parts, which share nothing: engine/render/desktop (SDL_image's PNG, written beside the
// file and renamed over it, so that a full disk or a crash never leaves half a picture;
// a pipe or a device is written through) and engine/render/web (stb_image_write's PNG,
// into the page's file system in memory).
class ImageEncoder {
 public:
  // False, with the reason in error, when the file cannot be written.
  static bool SavePng(const Image& image, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
