#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

struct stbtt_fontinfo;

namespace engine {

// The game's TrueType font rasterised with stb_truetype, with fallback fonts (OpenType
// CFF too) for the characters it has no glyph for. A pixel size is the size of a font's em
// square in pixels, as SDL_ttf takes it on the desktop, so that text has the same size in
// both builds; every glyph sits on the game font's baseline.
class TrueTypeFont {
 public:
  TrueTypeFont();
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // False, with the reason in error, when the file cannot be read or is not a font.
  bool Load(const std::string& path, std::string& error);
  bool Loaded() const { return !m_Faces.empty(); }
  // A font asked, in the order added, for a glyph the game's font lacks; false as Load.
  bool AddFallback(const std::string& path, std::string& error);
  void ClearFallbacks();

  // The height of a line, ascent to descent, in whole pixels.
  int LineHeight(int pixelSize) const;
  // The UTF-8 text on one line: white, its coverage in alpha, one line high. A byte
  // sequence that is not UTF-8 draws as U+FFFD.
  Image Render(std::string_view text, int pixelSize) const;

 private:
  struct Face {
    std::vector<unsigned char> data;
    std::unique_ptr<stbtt_fontinfo> info;
  };
  static bool Read(const std::string& path, Face& face, std::string& error);
  static float Scale(const Face& face, int pixelSize);

  std::vector<Face> m_Faces;  // the game's font first
};

}  // namespace engine
