#pragma once
#include <SDL_ttf.h>

#include <string>

namespace engine {

// SDL_ttf, loaded at the first text rasterised rather than linked: a headless run that
// never draws a picture then maps neither it nor FreeType, HarfBuzz and GLib under it.
struct TtfLibrary {
  decltype(&TTF_Init) Init = nullptr;
  decltype(&TTF_Quit) Quit = nullptr;
  decltype(&TTF_OpenFont) OpenFont = nullptr;
  decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
  decltype(&TTF_CloseFont) CloseFont = nullptr;
  decltype(&TTF_SetFontSize) SetFontSize = nullptr;
  decltype(&TTF_FontHeight) FontHeight = nullptr;
  decltype(&TTF_FontAscent) FontAscent = nullptr;
  decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32 = nullptr;
  decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
  decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;
  decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;

  // The library, loaded now if it was not yet; nullptr when it cannot be, with the
  // reason in error.
  static const TtfLibrary* Load(std::string& error);
};

}  // namespace engine
