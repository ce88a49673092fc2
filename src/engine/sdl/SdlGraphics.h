#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/sdl/TtfText.h"

namespace engine {

// Draws with an SDL renderer: the window's (GPU or software) or a software renderer on a
// picture in memory for headless runs. Text comes from TtfText.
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
  const DigitGlyphs* Digits(int pixelSize) override;
  void Present(const DrawList& list) override;
  Image ReadFrame(const DrawList& list) override;
  std::string name() const override;

  // The font the game's text uses, or an empty string when it is not installed.
  static std::string FindFont();

 private:
  void Draw(const DrawList& list);
  int AddTexture(SDL_Texture* texture);

  SDL_Renderer* m_Renderer;
  std::vector<SDL_Texture*> m_Textures;
  std::vector<int> m_FreeTextures;
  TtfText m_Text;
  std::vector<SDL_Vertex> m_Vertices;
  // SDL's software renderer draws a pair of triangles that forms an upright rectangle as
  // a copy, truncating its position and its size apart; corners on whole pixels keep
  // neighbouring pieces (the slices of a panel) from opening a one-pixel gap between them.
  bool m_SnapToPixels = false;
};

}  // namespace engine
