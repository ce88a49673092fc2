// appicon FOLDER [FONT.ttf]: the game's desktop icon, one tile face of the board with its
// number, written as FOLDER/<N>x<N>/apps/io.numrise.game.png at 64, 128 and 256 pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/art/ArtLibrary.h"
#include "app/art/TilePalette.h"

namespace {

// The fallback when the command line names no font. The path is absolute, so a system that keeps
// its fonts elsewhere has to pass one.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The look of the icon's tile: a warm face that reads well on light and dark panels.
constexpr int kNumber = 7;
constexpr int kSizes[] = {64, 128, 256};

// Copies the pixels into a surface of its own, which the caller must free. The result does not
// depend on the image staying alive.
SDL_Surface* SurfaceOf(const engine::Image& image) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  SDL_LockSurface(surface);
  for (int y = 0; y < image.height; ++y) {
    // The pitch counts bytes and may be larger than four times the width, so each row is found
    // through a byte pointer. The image's own rows are packed without gaps.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < image.width; ++x) row[x] = image.pixels[static_cast<std::size_t>(y * image.width + x)];
  }
  SDL_UnlockSurface(surface);
  return surface;
}

// The face with its number written in the middle, as the board shows it.
SDL_Surface* DrawFace(TTF_Font* font) {
  const auto face = app::art::ArtLibrary::Build("tile_" + std::to_string(kNumber));
  if (!face) return nullptr;
  SDL_Surface* canvas = SurfaceOf(face->image);
  if (canvas == nullptr) return nullptr;
  const engine::Color ink = app::art::TilePalette::TextColor(kNumber);
  // Channels run from 0 to 1. The cast cuts off the fraction, so adding 0.5 rounds: 0.5 becomes
  // 127.5, then 128.
  const SDL_Color color{static_cast<Uint8>(ink.r * 255.0f + 0.5f), static_cast<Uint8>(ink.g * 255.0f + 0.5f),
                        static_cast<Uint8>(ink.b * 255.0f + 0.5f), 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, std::to_string(kNumber).c_str(), color);
  if (text == nullptr) {
    SDL_FreeSurface(canvas);
    return nullptr;
  }
  // Centres the whole text surface, including its room above and below the digit.
  SDL_Rect where{(canvas->w - text->w) / 2, (canvas->h - text->h) / 2, text->w, text->h};
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(text, nullptr, canvas, &where);
  SDL_FreeSurface(text);
  return canvas;
}

int WriteIcons(const std::filesystem::path& folder, const std::string& fontPath) {
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 150);
  if (font == nullptr) {
    std::fprintf(stderr, "appicon: cannot open the font %s: %s\n", fontPath.c_str(), TTF_GetError());
    return 1;
  }
  SDL_Surface* face = DrawFace(font);
  // The number is already part of the face's pixels, so the font is no longer needed.
  TTF_CloseFont(font);
  if (face == nullptr) {
    std::fprintf(stderr, "appicon: cannot draw the tile face: %s\n", SDL_GetError());
    return 1;
  }
  int result = 0;
  for (const int size : kSizes) {
    const std::filesystem::path file =
        folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "io.numrise.game.png";
    std::error_code error;
    // This overload does not throw. A folder that could not be made shows up as a failed save
    // below.
    std::filesystem::create_directories(file.parent_path(), error);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each size is scaled from the full face, not from the previous icon. The stretch needs both
    // surfaces in the same pixel format.
    const bool drawn = icon != nullptr && SDL_SoftStretchLinear(face, nullptr, icon, nullptr) == 0;
    if (!drawn || IMG_SavePNG(icon, file.c_str()) != 0) {
      std::fprintf(stderr, "appicon: cannot write %s: %s\n", file.c_str(), SDL_GetError());
      // One failed size does not stop the others, but the exit code still reports it.
      result = 1;
    }
    if (icon != nullptr) SDL_FreeSurface(icon);
  }
  SDL_FreeSurface(face);
  return result;
}

}  // namespace

// Exit codes: 0 when all icons are written, 1 when something failed, 2 for a wrong number of
// arguments.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: appicon FOLDER [FONT.ttf]\n");
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "appicon: %s\n", TTF_GetError());
    return 1;
  }
  const int result = WriteIcons(argv[1], argc == 3 ? argv[2] : kDefaultFont);
  TTF_Quit();
  return result;
}
