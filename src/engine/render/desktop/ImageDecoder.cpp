/*
 * Turns the bytes of an encoded picture into an Image. SDL_image decodes them from memory, SDL
 * converts the result to 32-bit ARGB, and the rows are copied out. A step that fails gives
 * nullopt, and the Surface holders free what was made on the way.
 */
#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::optional<Image> ImageDecoder::Decode(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > INT_MAX) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return std::nullopt;
  // The 1 hands the stream over: IMG_Load_RW closes it, whether or not the decoding succeeds.
  const Surface decoded(IMG_Load_RW(stream, 1));
  if (!decoded) return std::nullopt;
  // ARGB8888 is 0xAARRGGBB in a 32-bit word, the layout of Image's pixels.
  const Surface argb(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb || argb->w <= 0 || argb->h <= 0) return std::nullopt;

  Image image(argb->w, argb->h);
  if (SDL_LockSurface(argb.get()) != 0) return std::nullopt;
  const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
  for (int y = 0; y < argb->h; ++y) {
    // Copied by row, as pitch may exceed w * 4 where SDL pads the rows.
    std::memcpy(&image.At(0, y), rows + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * sizeof(std::uint32_t));
  }
  SDL_UnlockSurface(argb.get());
  return image;
}

}  // namespace engine
