/*
 * A plain value type whose operators return new vectors and leave their operands unchanged.
 */
#pragma once
#include <cmath>

namespace engine {

// A pair of 32-bit floats: positions on screen, sizes and anchors.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float px, float py) : x(px), y(py) {}

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // No check for zero: the caller must pass a non-zero divisor to get finite results.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  // Exact comparison without tolerance, so values that differ only by rounding are unequal.
  constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
  float Length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace engine
