/*
 * Writes an image to a PNG file through SDL and returns false, with a message in error, when a
 * step fails.
 */
#include "engine/ImageEncoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool ImageEncoder::SavePng(const Image& image, const std::filesystem::path& file, std::string& error) {
  if (image.Empty()) {
    error = "there is no picture to write";
    return false;
  }
  // The surface borrows the image's pixels instead of copying them, so it must be freed before
  // they go; SDL wants a non-const pointer, hence the cast.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()),
                                                            image.width, image.height, 32, image.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(surface, file.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace engine
