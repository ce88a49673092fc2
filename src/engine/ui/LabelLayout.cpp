/*
 * Chooses the pixel size for a label's glyphs. PixelSize turns the font size into screen pixels,
 * rounds it to a bucket and, for a canvas label that fits its width, has Fit measure lines until
 * the widest one fits. The result is cached on the label, as measuring needs a run width for each
 * piece of text.
 */
#include "engine/ui/LabelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/lang/Translation.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// The next pixel size down among those BucketPixelSize gives.
int SmallerBucket(int size) { return size > 25 ? size - 2 : size - 1; }
// Steps by 2 from 24 up, so a climb goes 23, 24, 26 and stays on the bucket sizes.
int LargerBucket(int size) { return size >= 24 ? size + 2 : size + 1; }

}  // namespace

int LabelLayout::BucketPixelSize(float pixels) {
  const int size = static_cast<int>(std::lround(pixels));
  // Clearing the lowest bit rounds down to even: 27.4 rounds to 27, then gives 26, while 23 stays
  // 23.
  return size > 24 ? size & ~1 : size;
}

float LabelLayout::Widest(Graphics& graphics, const TextLabel& label, int pixelSize) {
  float widest = 0.0f;
  for (const auto& line : label.lines()) {
    float width = 0.0f;
    for (const auto& run : line.runs)
      if (!run.text.empty()) width += static_cast<float>(graphics.RunWidth(run.text, pixelSize));
    widest = std::max(widest, width);
  }
  return widest;
}

int LabelLayout::PixelSize(Graphics& graphics, const TextLabel& label, float pixelsPerLocal, bool inCanvas) {
  const float lineLocal = inCanvas ? label.fontSize() * Canvas::UnitsPerReferencePixel() : label.fontSize();
  int size = BucketPixelSize(lineLocal * pixelsPerLocal);
  if (size < kSmallestPixelSize) return 0;
  const RectTransform* rect = inCanvas ? label.gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rect || !label.fitWidth() || rect->rect().width <= 0.0f) return size;
  const float available = rect->rect().width * pixelsPerLocal;
  TextLabel::Fitted& fitted = label.fitted();
  const std::uint64_t shown = label.shownSerial();
  // The cached size holds only while the text shown, language, device, natural size and width are
  // all unchanged; a change in one of them measures again.
  if (fitted.shown == shown && fitted.language == Translation::Generation() && fitted.device == &graphics &&
      fitted.natural == size && fitted.available == available)
    return fitted.size;
  const int fit = Fit(graphics, label, size, available);
  fitted = {shown, Translation::Generation(), &graphics, size, available, fit};
  return fit;
}

int LabelLayout::Fit(Graphics& graphics, const TextLabel& label, int size, float available) {
  const float widest = Widest(graphics, label, size);
  if (widest <= available) return size;
  // The proportional size first (rounded down), then a size at a time down while the
  // glyphs still run wider, or up while the next size still fits.
  const auto fits = [&](int candidate) { return Widest(graphics, label, candidate) <= available; };
  const int natural = size;
  // At size 40 with a widest line of 200 and 150 available, the first guess is 40 * 150 / 200 =
  // 30.
  size = static_cast<int>(std::floor(static_cast<float>(size) * available / widest));
  if (size > 24) size &= ~1;
  // The natural size is known to be too wide, so the search starts at least one bucket below it.
  size = std::min(size, SmallerBucket(natural));
  while (size >= kSmallestPixelSize && !fits(size)) size = SmallerBucket(size);
  // Nothing readable fits, and 0 tells the caller not to draw.
  if (size < kSmallestPixelSize) return 0;
  while (LargerBucket(size) < natural && fits(LargerBucket(size))) size = LargerBucket(size);
  return size;
}

}  // namespace engine
