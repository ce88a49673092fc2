#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

// Draws with an SDL renderer: the window's (GPU or software) or a software renderer on a
// picture in memory for headless runs. Text is rasterised with SDL_ttf once per text and
// pixel size and kept as a texture; runs not used for a while are dropped.
class SdlGraphics : public Graphics {
 public:
  // Takes ownership of neither the renderer nor the surface.
  SdlGraphics(SDL_Renderer* renderer, std::string fontPath);
  ~SdlGraphics() override;
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;

  int CreateTexture(const Image& image) override;
  const TextRun& GetTextRun(std::string_view text, int pixelSize) override;
  int LineHeight(int pixelSize) override;
  void Present(const DrawList& list) override;
  Image ReadFrame(const DrawList& list) override;
  std::string name() const override;

  // The font the game's text uses, or an empty string when it is not installed.
  static std::string FindFont();

 private:
  struct CachedRun {
    TextRun run;
    std::int64_t lastUsed = 0;
  };
  void Draw(const DrawList& list);
  void DropStaleRuns();
  // Every run, when the fonts' order changed with the language.
  void DropAllRuns();
  int AddTexture(SDL_Texture* texture);

  SDL_Renderer* m_Renderer;
  SdlFonts m_Fonts;
  std::vector<SDL_Texture*> m_Textures;
  std::vector<int> m_FreeTextures;
  std::unordered_map<std::string, CachedRun> m_Runs;
  std::string m_Key;
  std::vector<SDL_Vertex> m_Vertices;
  // SDL's software renderer draws a pair of triangles that forms an upright rectangle as
  // a copy, truncating its position and its size apart; corners on whole pixels keep
  // neighbouring pieces (the slices of a panel) from opening a one-pixel gap between them.
  bool m_SnapToPixels = false;
  std::int64_t m_Frame = 0;
  TextRun m_Empty;
};

}  // namespace engine
