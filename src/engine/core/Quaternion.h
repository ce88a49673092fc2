#pragma once
#include <cmath>

#include "engine/core/Vector3.h"

namespace engine {

// A rotation. The game turns things about z only, but rotations are kept as unit
// quaternions so that relative turns compose and "turn the shorter way" is exact.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  // Euler angles in degrees, applied z, then x, then y (the usual convention of 2D engines).
  static Quaternion Euler(const Vector3& degrees) {
    constexpr float kHalfRad = 3.14159265358979f / 360.0f;
    const float cx = std::cos(degrees.x * kHalfRad), sx = std::sin(degrees.x * kHalfRad);
    const float cy = std::cos(degrees.y * kHalfRad), sy = std::sin(degrees.y * kHalfRad);
    const float cz = std::cos(degrees.z * kHalfRad), sz = std::sin(degrees.z * kHalfRad);
    Quaternion q;
    q.w = cx * cy * cz + sx * sy * sz;
    q.x = sx * cy * cz + cx * sy * sz;
    q.y = cx * sy * cz - sx * cy * sz;
    q.z = cx * cy * sz - sx * sy * cz;
    return q;
  }
  static Quaternion AngleZ(float degrees) { return Euler({0, 0, degrees}); }

  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates a vector by this rotation.
  Vector3 Rotate(const Vector3& v) const {
    const float tx = 2.0f * (y * v.z - z * v.y);
    const float ty = 2.0f * (z * v.x - x * v.z);
    const float tz = 2.0f * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
  }
  Quaternion Inverse() const { return {-x, -y, -z, w}; }

  bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Quaternion Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0.0f) return Identity();
    return {x / n, y / n, z / n, w / n};
  }

  // Spherical interpolation along the shorter arc.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.0f) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    if (d > 0.9995f) {
      return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
          .Normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  }

  // Angle between two rotations, in degrees (0 to 180).
  static float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::fmin(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * 57.2957795f;
  }

  // Turns from toward to by at most maxDegrees.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
  }

  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const {
    const float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.9999f) {
      ex = std::copysign(90.0f, sinX);
      ey = 2.0f * std::atan2(y, w) * 57.2957795f;
      ez = 0.0f;
    } else {
      ex = std::asin(sinX) * 57.2957795f;
      ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * 57.2957795f;
      ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * 57.2957795f;
    }
    auto wrap = [](float a) {
      float r = std::fmod(a, 360.0f);
      if (r < 0.0f) r += 360.0f;
      if (r >= 359.9995f) r = 0.0f;
      return r;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
  }

  // The z angle in degrees, in (-180, 180], for rotations about z.
  float AngleZDegrees() const {
    // q and -q are the same rotation; fold the doubled angle back into one turn.
    const float a = 2.0f * std::atan2(z, w) * 57.2957795f;
    return a > 180.0f ? a - 360.0f : (a <= -180.0f ? a + 360.0f : a);
  }
};

}  // namespace engine
