/*
 * A constexpr colour value whose products are taken channel by channel, alpha included, so White
 * leaves a colour unchanged. Nothing here clamps a channel, and equality is exact.
 */
#pragma once
#include <cstdint>

namespace engine {

// A colour of four 32-bit floats from 0 to 1: red, green, blue, alpha.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float pr, float pg, float pb, float pa = 1.0f) : r(pr), g(pg), b(pb), a(pa) {}

  // From 0xRRGGBB.
  static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1.0f) {
    // 0xFF8000 gives r = 255 / 255 = 1, g = 128 / 255 = about 0.502 and b = 0; bits above the low
    // 24 are masked off.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace engine
