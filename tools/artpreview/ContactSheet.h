#pragma once
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "app/art/ImagePainter.h"
#include "app/art/SpriteArt.h"
#include "engine/render/Image.h"

namespace artpreview {

// Lays the game's sprites out on one image for a designer to look at: the faces with
// their numbers, a small board put together the way the game does it, the connectors,
// the interface pieces (nine-slice pieces also stretched) and the palette as seen with
// colour-vision deficiencies.
class ContactSheet {
 public:
  ContactSheet(std::vector<app::art::SpriteArt> sprites, TTF_Font* numberFont, TTF_Font* captionFont);

  engine::Image Compose();

 private:
  const app::art::SpriteArt& Sprite(const std::string& name) const;
  // Draws a sprite at (x, y), scaled to w x h (nine-sliced when it has a border).
  void Place(app::art::ImagePainter& canvas, const app::art::SpriteArt& sprite, int x, int y, int w, int h) const;
  void Caption(app::art::ImagePainter& canvas, const std::string& text, int x, int y) const;
  // Text centred on (centreX, centreY) in the bold font at a pixel size.
  void Label(app::art::ImagePainter& canvas, const std::string& text, int pixelSize, const engine::Color& color,
             int centreX, int centreY) const;
  void Number(app::art::ImagePainter& canvas, int number, const engine::Color& color, int centreX, int centreY,
              int size) const;
  int DrawFaces(app::art::ImagePainter& canvas, int top) const;
  int DrawBoard(app::art::ImagePainter& canvas, int top) const;
  int DrawConnectors(app::art::ImagePainter& canvas, int top) const;
  int DrawInterface(app::art::ImagePainter& canvas, int top) const;
  int DrawColorVision(app::art::ImagePainter& canvas, int top) const;

  std::vector<app::art::SpriteArt> m_Sprites;
  TTF_Font* m_NumberFont;
  TTF_Font* m_CaptionFont;
};

}  // namespace artpreview
