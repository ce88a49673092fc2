#include "engine/sdl/TtfLibrary.h"

#include "engine/core/desktop/SharedLibrary.h"

namespace engine {
namespace {

// The name the system's loader knows the library by (its soname).
constexpr const char* kLibraryName = "libSDL2_ttf-2.0.so.0";

}  // namespace

const TtfLibrary* TtfLibrary::Load(std::string& error) {
  static TtfLibrary kept;
  static bool loaded = false;
  if (loaded) return &kept;
  SharedLibrary library(kLibraryName);
  if (!library.Open(error)) return nullptr;
  TtfLibrary found;
  error.clear();
  const bool complete = library.Find("TTF_Init", found.Init, error) & library.Find("TTF_Quit", found.Quit, error) &
                        library.Find("TTF_OpenFont", found.OpenFont, error) &
                        library.Find("TTF_OpenFontRW", found.OpenFontRW, error) &
                        library.Find("TTF_CloseFont", found.CloseFont, error) &
                        library.Find("TTF_SetFontSize", found.SetFontSize, error) &
                        library.Find("TTF_FontHeight", found.FontHeight, error) &
                        library.Find("TTF_FontAscent", found.FontAscent, error) &
                        library.Find("TTF_GlyphIsProvided32", found.GlyphIsProvided32, error) &
                        library.Find("TTF_RenderUTF8_Blended", found.RenderUTF8_Blended, error) &
                        library.Find("TTF_RenderGlyph32_Blended", found.RenderGlyph32_Blended, error) &
                        library.Find("TTF_GlyphMetrics32", found.GlyphMetrics32, error);
  if (!complete) {
    library.Close();
    return nullptr;
  }
  // Kept loaded for the rest of the run: fonts and surfaces it made outlive any one device.
  kept = found;
  loaded = true;
  return &kept;
}

}  // namespace engine
