#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/render/TextRunCache.h"
#include "engine/sdl/SdlFonts.h"

namespace engine {

// The game's text through SDL_ttf for the desktop's devices: runs rasterised once per
// text and pixel size and kept as textures (the least recently shown given back when many
// are kept, all of them when the language changes the fonts' order), and the digits of
// each size as glyphs on one texture.
class TtfText {
 public:
  // Makes a texture of a picture (white on clear) and gives one back.
  using MakeTexture = std::function<int(const Image&)>;
  using DropTexture = std::function<void(int)>;

  TtfText(std::string fontPath, MakeTexture make, DropTexture drop);
  ~TtfText();
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  const TextRun& Run(std::string_view text, int pixelSize);
  // Gives every kept run back when the language has changed the fonts' order since the
  // last call (Run calls it too); true then.
  bool FollowLanguage();
  int LineHeight(int pixelSize);
  const DigitGlyphs* Digits(int pixelSize);
  // After each frame drawn: once many runs are kept, the least recently asked for of
  // those it did not ask for are given back.
  void EndFrame() { m_Runs.EndFrame(); }

  // Sizes below this set numbers whole: there, neighbouring digits can touch.
  static constexpr int kSmallestDigitGlyphs = 8;
  // Clear pixels between two digits on their texture, so that a number drawn larger or
  // turned never filters in its neighbour.
  static constexpr int kDigitGap = 2;

 private:
  struct Size {
    int lineHeight = 0;
    bool digitsTried = false;
    bool hasDigits = false;
    DigitGlyphs digits;
  };

  // The ten digits at the font's size side by side, kDigitGap apart, white on clear, and
  // where each lies; false where a digit's picture is not a line high.
  static bool RenderDigits(const TtfLibrary& ttf, TTF_Font* font, Image& strip, DigitGlyphs& glyphs);
  Size& SizeOf(int pixelSize);

  SdlFonts m_Fonts;
  MakeTexture m_Make;
  DropTexture m_Drop;
  std::vector<std::unique_ptr<Size>> m_Sizes;  // by pixel size
  TextRunCache m_Runs;
  TextRun m_Empty;
};

}  // namespace engine
