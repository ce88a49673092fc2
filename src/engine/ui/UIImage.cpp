#include "engine/ui/UIImage.h"

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Shrinks a pair of borders together so that they fit a length.
void FitPair(float& a, float& b, float length) {
  if (a + b > length && a + b > 0.0f) {
    const float k = length / (a + b);
    a *= k;
    b *= k;
  }
}

// A place inset pixels into a picture of pixels along one axis, in local units of a
// drawn length whose borders take near and far (of the picture's borderNear and borderFar
// pixels); stretched whole when the picture has no borders.
float Along(float inset, float pixels, float borderNear, float borderFar, float near, float far, float length) {
  if (borderNear <= 0.0f && borderFar <= 0.0f) return pixels > 0.0f ? inset / pixels * length : 0.0f;
  if (inset <= borderNear) return borderNear > 0.0f ? inset / borderNear * near : 0.0f;
  const float middlePixels = pixels - borderNear - borderFar;
  if (inset <= borderNear + middlePixels)
    return near + (middlePixels > 0.0f ? (inset - borderNear) / middlePixels : 0.0f) * (length - near - far);
  return length - far + (borderFar > 0.0f ? (inset - borderNear - middlePixels) / borderFar * far : 0.0f);
}

}  // namespace

RectTransform::Rect UIImage::DrawnRect(const RectTransform::Rect& rect) const {
  RectTransform::Rect r = rect;
  if (!m_Sprite || !m_PreserveAspect || m_Sprite->pixelHeight <= 0 || r.height <= 0.0f) return r;
  const float aspect = static_cast<float>(m_Sprite->pixelWidth) / static_cast<float>(m_Sprite->pixelHeight);
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

UIImage::Borders UIImage::SliceBorders(const RectTransform::Rect& r) const {
  Borders b;
  if (!m_Sprite) return b;
  // Border pixels are at the border scale's pixels per reference pixel.
  const float unit = Canvas::UnitsPerReferencePixel() / m_BorderScale;
  b.left = m_Sprite->borderLeft * unit;
  b.right = m_Sprite->borderRight * unit;
  b.bottom = m_Sprite->borderBottom * unit;
  b.top = m_Sprite->borderTop * unit;
  FitPair(b.left, b.right, r.width);
  FitPair(b.bottom, b.top, r.height);
  return b;
}

RectTransform::Rect UIImage::ContentRect(const RectTransform::Rect& r) const {
  if (!m_Sprite) return r;
  const Sprite& s = *m_Sprite;
  const bool sliced = m_Type == Type::Sliced && s.HasBorder();
  const Borders b = sliced ? SliceBorders(r) : Borders{};
  const float w = static_cast<float>(s.pixelWidth);
  const float h = static_cast<float>(s.pixelHeight);
  const float bl = sliced ? s.borderLeft : 0.0f, br = sliced ? s.borderRight : 0.0f;
  const float bb = sliced ? s.borderBottom : 0.0f, bt = sliced ? s.borderTop : 0.0f;
  const float left = Along(s.contentLeft, w, bl, br, b.left, b.right, r.width);
  const float right = Along(w - s.contentRight, w, bl, br, b.left, b.right, r.width);
  const float bottom = Along(s.contentBottom, h, bb, bt, b.bottom, b.top, r.height);
  const float top = Along(h - s.contentTop, h, bb, bt, b.bottom, b.top, r.height);
  return {r.x + left, r.y + bottom, right - left, top - bottom};
}

}  // namespace engine
