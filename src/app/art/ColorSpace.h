#pragma once
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace app::art {

// Colour arithmetic the art needs: shading that keeps a hue, packing into image pixels,
// and the measures used to check that the palette reads well (contrast, CIE L*a*b*,
// simulated colour-vision deficiencies). Colours are sRGB, not premultiplied.
class ColorSpace {
 public:
  enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

  static float SrgbToLinear(float channel);
  static float LinearToSrgb(float channel);

  // WCAG 2 relative luminance and contrast ratio (1 to 21), alpha ignored.
  static float RelativeLuminance(const engine::Color& color);
  static float ContrastRatio(const engine::Color& a, const engine::Color& b);

  // CIE L*a*b* under D65: x = L* (0..100), y = a*, z = b*.
  static engine::Vector3 ToLab(const engine::Color& color);
  // CIE76 colour difference: the distance in L*a*b*.
  static float DeltaE(const engine::Color& a, const engine::Color& b);
  // CIEDE2000 colour difference (kL = kC = kH = 1): L*a*b* distance corrected for how the
  // eye weighs lightness, chroma and hue, about 1 for a just-noticeable difference.
  static float DeltaE2000(const engine::Color& a, const engine::Color& b);
  static float DeltaE2000(const engine::Vector3& labA, const engine::Vector3& labB);

  // How a colour looks to someone with a full dichromacy (Machado, Oliveira and
  // Fernandes 2009, severity 1), applied in linear light.
  static engine::Color Simulate(const engine::Color& color, Deficiency deficiency);

  // Moves a colour's perceived lightness (OKLab L, 0..1) by delta and keeps its hue,
  // so a face's highlight and shadow stay the same colour family. Alpha is kept.
  static engine::Color ShiftLightness(const engine::Color& color, float delta);

  // Straight interpolation of all four channels; t = 0 gives a, t = 1 gives b.
  static engine::Color Mix(const engine::Color& a, const engine::Color& b, float t);

  // Packing into image pixels; inline, since every pixel of the art passes through.
  static std::uint32_t ToArgb(const engine::Color& color) {
    return Byte(color.a) << 24 | Byte(color.r) << 16 | Byte(color.g) << 8 | Byte(color.b);
  }
  static engine::Color FromArgb(std::uint32_t argb) {
    return {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>((argb >> 24) & 0xFF) / 255.0f};
  }

 private:
  // Adding a half and truncating rounds a value in [0, 255]; lround is several times
  // slower.
  static std::uint32_t Byte(float channel) {
    const float c = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
  }
};

}  // namespace app::art
