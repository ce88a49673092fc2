#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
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
  int LineHeight(int pixelSize);
  const DigitGlyphs* Digits(int pixelSize);
  // After each frame drawn: once many runs are kept, the least recently asked for of
  // those it did not ask for are given back.
  void EndFrame();

  // Sizes below this set numbers whole: there, neighbouring digits can touch.
  static constexpr int kSmallestDigitGlyphs = 8;
  // Clear pixels between two digits on their texture, so that a number drawn larger or
  // turned never filters in its neighbour.
  static constexpr int kDigitGap = 2;

 private:
  struct CachedRun {
    TextRun run;
    std::int64_t lastUsed = 0;
    std::size_t pixels = 0;  // its texture's
  };
  // Hashes a run's text for lookups by string_view (no key is built per lookup).
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using Runs = std::unordered_map<std::string, CachedRun, TextHash, std::equal_to<>>;
  struct Size {
    Runs runs;
    int lineHeight = 0;
    bool digitsTried = false;
    bool hasDigits = false;
    DigitGlyphs digits;
  };

  // The ten digits at the font's size side by side, kDigitGap apart, white on clear, and
  // where each lies; false where a digit's picture is not a line high.
  static bool RenderDigits(const TtfLibrary& ttf, TTF_Font* font, Image& strip, DigitGlyphs& glyphs);
  Size& SizeOf(int pixelSize);
  void DropStaleRuns();
  void DropAllRuns();

  SdlFonts m_Fonts;
  MakeTexture m_Make;
  DropTexture m_Drop;
  std::vector<std::unique_ptr<Size>> m_Sizes;  // by pixel size
  struct Stale {
    std::int64_t lastUsed;
    Runs* runs;
    Runs::iterator run;
  };
  std::vector<Stale> m_Stale;  // kept to sweep without allocating
  std::size_t m_RunCount = 0;
  std::size_t m_RunPixels = 0;
  std::int64_t m_Frame = 0;
  TextRun m_Empty;
};

}  // namespace engine
