#pragma once

namespace engine {

class Graphics;
class TextLabel;

// How a label's text is set: the pixel size of its glyphs. A label that fits its width is
// set at the largest size whose widest line fits its rectangle, measured with the glyphs
// themselves, since a run's width does not grow in step with its size.
class LabelLayout {
 public:
  // Smaller than this, text is not drawn.
  static constexpr int kSmallestPixelSize = 4;

  // The size the label is drawn at, or 0 when the text would come out too small to draw.
  // pixelsPerLocal: screen pixels per unit of the label's own space.
  static int PixelSize(Graphics& graphics, const TextLabel& label, float pixelsPerLocal, bool inCanvas);
  // The pixel size a text of that height is drawn at: above 24 px even sizes only, so
  // that resizing a window makes half as many glyph runs.
  static int BucketPixelSize(float pixels);
  // The widest line of the label at a pixel size, in pixels.
  static float Widest(Graphics& graphics, const TextLabel& label, int pixelSize);

 private:
  // The largest size from the natural one down whose widest line is within available.
  static int Fit(Graphics& graphics, const TextLabel& label, int natural, float available);
};

}  // namespace engine
