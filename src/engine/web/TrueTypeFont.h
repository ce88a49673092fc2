#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

struct stbtt_fontinfo;

namespace engine {

// One TrueType font file rasterised with stb_truetype. A pixel size is the size of the
// font's em square in pixels, as SDL_ttf takes it on the desktop, so that text has the
// same size in both builds.
class TrueTypeFont {
 public:
  TrueTypeFont();
  ~TrueTypeFont();
  TrueTypeFont(const TrueTypeFont&) = delete;
  TrueTypeFont& operator=(const TrueTypeFont&) = delete;

  // False, with the reason in error, when the file cannot be read or is not a font.
  bool Load(const std::string& path, std::string& error);
  bool Loaded() const { return m_Loaded; }

  // The height of a line, ascent to descent, in whole pixels.
  int LineHeight(int pixelSize) const;
  // The UTF-8 text on one line: white, its coverage in alpha, one line high. A byte
  // sequence that is not UTF-8 draws as U+FFFD.
  Image Render(std::string_view text, int pixelSize) const;

 private:
  float Scale(int pixelSize) const;

  std::vector<unsigned char> m_Data;
  std::unique_ptr<stbtt_fontinfo> m_Info;
  bool m_Loaded = false;
};

}  // namespace engine
