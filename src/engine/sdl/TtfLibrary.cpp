#include "engine/sdl/TtfLibrary.h"

#include <SDL.h>

namespace engine {
namespace {

// The name the system's loader knows the library by (its soname).
constexpr const char* kLibraryName = "libSDL2_ttf-2.0.so.0";

template <class Function>
bool Find(void* handle, const char* name, Function& out, std::string& error) {
  out = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
  if (out == nullptr && error.empty()) error = std::string(kLibraryName) + " has no " + name;
  return out != nullptr;
}

}  // namespace

const TtfLibrary* TtfLibrary::Load(std::string& error) {
  static TtfLibrary library;
  static bool loaded = false;
  if (loaded) return &library;
  void* handle = SDL_LoadObject(kLibraryName);
  if (handle == nullptr) {
    error = SDL_GetError();
    return nullptr;
  }
  TtfLibrary found;
  error.clear();
  const bool complete = Find(handle, "TTF_Init", found.Init, error) & Find(handle, "TTF_Quit", found.Quit, error) &
                        Find(handle, "TTF_OpenFont", found.OpenFont, error) &
                        Find(handle, "TTF_CloseFont", found.CloseFont, error) &
                        Find(handle, "TTF_SetFontSize", found.SetFontSize, error) &
                        Find(handle, "TTF_FontHeight", found.FontHeight, error) &
                        Find(handle, "TTF_FontAscent", found.FontAscent, error) &
                        Find(handle, "TTF_GlyphIsProvided32", found.GlyphIsProvided32, error) &
                        Find(handle, "TTF_RenderUTF8_Blended", found.RenderUTF8_Blended, error) &
                        Find(handle, "TTF_RenderGlyph32_Blended", found.RenderGlyph32_Blended, error) &
                        Find(handle, "TTF_GlyphMetrics32", found.GlyphMetrics32, error);
  if (!complete) {
    SDL_UnloadObject(handle);
    return nullptr;
  }
  // Kept loaded for the rest of the run: fonts and surfaces it made outlive any one device.
  library = found;
  loaded = true;
  return &library;
}

}  // namespace engine
