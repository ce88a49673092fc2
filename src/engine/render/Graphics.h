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
  // Draws and shows a frame.
  virtual void Present(const DrawList& list) = 0;
  // The last presented frame as a picture (rasterised now where the backend draws
  // nothing on its own).
  virtual Image ReadFrame(const DrawList& list) = 0;
  virtual std::string name() const = 0;

  // The device the frame loop draws with (set by the backend).
  static Graphics* Current();
  static void SetCurrent(Graphics* graphics);
};

}  // namespace engine
