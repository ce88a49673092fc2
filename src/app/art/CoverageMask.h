#pragma once
#include <vector>

#include "app/art/Shape.h"

namespace app::art {

// How much of each pixel a shape covers (0 to 1), kept apart from any colour so that
// it can be blurred into a soft shadow or combined with another mask before painting.
class CoverageMask {
 public:
  CoverageMask(int width, int height);
  static CoverageMask FromShape(const Shape& shape, int width, int height);

  // A Gaussian-like blur of the given standard deviation in pixels (three box passes).
  void Blur(float sigma);
  // Keeps coverage only where the other mask covers too (a clip).
  void Multiply(const CoverageMask& other);
  // Covered becomes uncovered and back: the outside of a shape, for inner shadows.
  void Invert();

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  float At(int x, int y) const { return m_Values[static_cast<std::size_t>(y) * m_Width + x]; }

 private:
  float& Value(int x, int y) { return m_Values[static_cast<std::size_t>(y) * m_Width + x]; }
  void BoxPass(int radius, bool horizontal);

  int m_Width;
  int m_Height;
  std::vector<float> m_Values;
};

}  // namespace app::art
