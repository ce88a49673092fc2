// artpreview OUTPUT.png [FONT.ttf]: draws every sprite of the game and lays them out on
// one contact sheet, so the art can be judged without starting the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "ContactSheet.h"
#include "app/art/ArtLibrary.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Lets unique_ptr close a font on every way out of WriteSheet, including when only one of the two
// could be opened.
struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using Font = std::unique_ptr<TTF_Font, FontCloser>;

// The surface borrows the image's memory instead of copying it, and freeing it leaves those pixels
// alone. The const_cast is needed because SDL takes a plain pointer, though saving only reads. The
// pitch of width times 4 requires rows packed without gaps.
bool SavePng(const engine::Image& image, const std::string& path) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// Draws the sheet and writes it; the fonts are closed before text is shut down.
int WriteSheet(const std::string& output, const std::string& fontPath) {
  // Opened twice because the sheet keeps resizing the number font. 56 is only its starting size,
  // while captions stay at 17.
  const Font numberFont(TTF_OpenFont(fontPath.c_str(), 56));
  const Font captionFont(TTF_OpenFont(fontPath.c_str(), 17));
  if (!numberFont || !captionFont) {
    std::fprintf(stderr, "artpreview: cannot open the font %s: %s\n", fontPath.c_str(), TTF_GetError());
    return 1;
  }

  const auto start = std::chrono::steady_clock::now();
  // Only this call is timed; laying out the sheet and saving it are not included.
  auto sprites = app::art::ArtLibrary::BuildAll();
  const auto built = std::chrono::steady_clock::now();
  const double milliseconds = std::chrono::duration<double, std::milli>(built - start).count();

  artpreview::ContactSheet sheet(std::move(sprites), numberFont.get(), captionFont.get());
  const engine::Image image = sheet.Compose();
  if (!SavePng(image, output)) {
    std::fprintf(stderr, "artpreview: cannot write %s: %s\n", output.c_str(), SDL_GetError());
    return 1;
  }
  // The sprites were moved into the sheet, so the count comes from the library's list of names.
  std::printf("artpreview: %zu sprites drawn in %.1f ms, sheet %dx%d written to %s\n",
              app::art::ArtLibrary::Names().size(), milliseconds, image.width, image.height, output.c_str());
  return 0;
}

}  // namespace

// Returns 2 for a missing output path and 1 for a failure. Arguments after the font are ignored.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: artpreview OUTPUT.png [FONT.ttf]\n");
    return 2;
  }
  const std::string output = argv[1];
  const std::string fontPath = argc > 2 ? argv[2] : kDefaultFont;
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "artpreview: text is not available: %s\n", TTF_GetError());
    return 1;
  }
  const int result = WriteSheet(output, fontPath);
  TTF_Quit();
  return result;
}
