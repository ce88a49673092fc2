#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

// A run of text rasterised once (white glyphs on transparent) and kept as a texture.
struct TextRun {
  int texture = -1;
  int width = 0;   // pixels
  int height = 0;  // pixels: the font's line height
};

// The ten digits at a pixel size as glyphs on one texture. A number is set from them
// glyph by glyph instead of being rasterised whole each time it changes (a score counting
// up): digits never kern, so the glyphs side by side give the pixels of the whole run.
struct DigitGlyphs {
  struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0;    // pixels, the glyph's picture
    int advance = 0;  // pixels to the next glyph's picture
  };
  int texture = -1;
  int height = 0;  // pixels: the font's line height, as a run's
  Glyph glyphs[10];

  // From the left of the first glyph's picture to the right of the furthest one: what
  // the whole run's picture of these digits would span.
  int Width(std::string_view digits) const;
};

// The drawing device of a backend: textures, text and the frame's draw list.
class Graphics {
 public:
  virtual ~Graphics() = default;
  virtual int CreateTexture(const Image& image) = 0;
  // A texture whose picture is made only when a frame first draws: a device that may
  // never draw (a headless run) then never holds it. Most devices make it at once.
  virtual int CreateTextureLater(std::function<Image()> make) { return CreateTexture(make()); }
  // Whether CreateTextureLater leaves the picture to be made at the first frame drawn.
  virtual bool DefersTextures() const { return false; }
  // A cached run of text at a pixel size; the same text and size give the same run.
  virtual const TextRun& GetTextRun(std::string_view text, int pixelSize) = 0;
  // The height of a line at a pixel size.
  virtual int LineHeight(int pixelSize) = 0;
  // The digits at a pixel size, or nullptr where numbers are set as whole runs.
  virtual const DigitGlyphs* Digits(int /*pixelSize*/) { return nullptr; }
  // The digits a run of text is set from, or nullptr where it is not all digits or the
  // device sets numbers as whole runs.
  const DigitGlyphs* DigitsFor(std::string_view text, int pixelSize);
  // The width in pixels of a run at a pixel size, as it is drawn: from the digit glyphs
  // where a number is set from them, so that measuring it makes no run.
  int RunWidth(std::string_view text, int pixelSize);
  // Draws and shows a frame.
  virtual void Present(const DrawList& list) = 0;
  // The frames have stopped for now (nothing moves): memory kept only to draw frames in
  // motion faster may be given back.
  virtual void Rest() {}
  // The last presented frame as a picture (rasterised now where the backend draws
  // nothing on its own).
  virtual Image ReadFrame(const DrawList& list) = 0;
  virtual std::string name() const = 0;

  // The device the frame loop draws with (set by the backend).
  static Graphics* Current();
  static void SetCurrent(Graphics* graphics);
};

}  // namespace engine
