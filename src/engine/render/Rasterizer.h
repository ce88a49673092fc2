#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/PixelRect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

// A texture for drawing on the processor: 0xAARRGGBB with the colour premultiplied by
// its alpha, so that filtering never darkens an edge.
struct RasterTexture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // Tells textures apart, also one made where a dropped one was.
  std::uint64_t serial = 0;

  // shrink 2 keeps one pixel for each 2 x 2 (their mean): texture coordinates stay
  // fractions of the whole, so nothing that draws with it changes.
  static RasterTexture FromImage(const Image& image, int shrink = 1);
};

// A picture to draw into: 0xFFRRGGBB pixels, rows from the top, stride pixels apart (0:
// width apart; a window's surface may pad its rows).
struct RasterTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;

  std::uint32_t* Row(int y) const {
    return pixels + static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(stride > 0 ? stride : width);
  }
};

// Draws the items of a draw list on the processor. Every pixel's value depends on the
// pixel and the item alone, never on the clip: a picture drawn in pieces equals the one
// drawn at once, which is what lets a frame redraw only its damage. Upright quads are
// drawn on whole pixels (their corners rounded) with bilinear filtering; other shapes as
// triangles, a pixel belonging to a triangle when its centre is inside.
class Rasterizer {
 public:
  static void Fill(const RasterTarget& target, const PixelRect& area, const Color& color);
  // texture: nullptr for an untextured item.
  void Draw(const RasterTarget& target, const DrawList& list, const DrawList::Item& item, const RasterTexture* texture,
            const PixelRect& clip);
  // Pictures are filtered a pixel's four channels at once where the processor can; off,
  // they take the plain path, which must give the same pixels.
  void SetVectorPath(bool on) { m_VectorPath = on; }
  // Shortcuts for upright pictures: one of a single colour (its texels all alike) is
  // filled, one shown texel for texel is read from its texture as it is, and a kept
  // resampled picture skips its clear pixels and copies its opaque ones. Off, every such
  // picture is resampled and every pixel blended: the pixels the shortcuts must give.
  void SetShortcuts(bool on) { m_Shortcuts = on; }
  // Off, an upright picture drawn at a new size is resampled where it is drawn and not
  // kept: for pictures drawn once (into the layer a device keeps), which would only push
  // out those drawn again and again.
  void SetKeepPictures(bool on) { m_KeepPictures = on; }
  // Gives back the least recently used resampled pictures until the rest hold at most
  // keep pixels: for a device at rest, so that frames in motion never wait for memory.
  // Answers how many pixels went.
  std::size_t GiveBackPictures(std::size_t keep);

 private:
  void DrawUpright(const RasterTarget& target, const DrawList& list, const DrawList::Item& item,
                   const RasterTexture* texture, const PixelRect& clip);
  void DrawTriangle(const RasterTarget& target, const DrawList::Vertex& a, const DrawList::Vertex& b,
                    const DrawList::Vertex& c, const RasterTexture* texture, const PixelRect& clip) const;
  // A picture resampled to the whole pixels of an upright quad of one size: a tile that
  // moves without changing size is then copied instead of filtered again each frame.
  struct Stamp {
    std::uint64_t serial = 0;
    float uL = 0, uR = 0, vT = 0, vB = 0;
    int width = 0, height = 0;
    std::int64_t lastUsed = -1;
    std::vector<std::uint32_t> pixels;
    // For each row: where its drawn (not clear) pixels begin, where its opaque middle
    // begins and ends, and where the drawn pixels end.
    std::vector<int> spans;
  };
  // Whether every texel an upright quad can be filtered from is the same (texel): then
  // the picture is that one colour.
  static bool OneTexel(const RasterTexture& texture, float uL, float uR, float vT, float vB, std::uint32_t& texel);
  // Whether the texels an upright quad shows are the texture's own, one per pixel: then
  // (texelX, texelY) is the texel of the quad's top left pixel.
  static bool TexelForPixel(const RasterTexture& texture, float uL, float uR, float vT, float vB, int width, int height,
                            int& texelX, int& texelY);
  const Stamp& StampFor(const RasterTexture& texture, float uL, float uR, float vT, float vB, int width, int height);

  static void Resample(const RasterTexture& texture, float uL, float uR, float vT, float vB, int x0, int y0, int x1,
                       int y1, const PixelRect& area, std::vector<int>& columns, std::vector<int>& weights,
                       std::uint32_t* out, int outStride, bool vectorPath);

  bool m_VectorPath = true;
  bool m_Shortcuts = true;
  bool m_KeepPictures = true;
  std::vector<Stamp> m_Stamps;
  std::int64_t m_Uses = 0;
  // Texel columns and weights of one row of an upright quad, kept to avoid allocating.
  std::vector<int> m_Columns;
  std::vector<int> m_Weights;
  std::vector<std::uint32_t> m_Row;
};

}  // namespace engine
