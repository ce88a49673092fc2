#pragma once
#include <filesystem>
#include <string>

#include "engine/render/Image.h"

namespace engine {

// Writes pictures to files.
class ImageEncoder {
 public:
  // False, with the reason in error, when the file cannot be written.
  static bool SavePng(const Image& image, const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
