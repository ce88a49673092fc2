#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Vector2.h"

namespace app::art {

// A filled 2D shape given by its signed distance: negative inside, positive outside,
// in pixels of the image it is drawn into (origin at the top-left corner, y down;
// the centre of pixel (x, y) is (x + 0.5, y + 0.5)). Drawing turns the distance into
// anti-aliased coverage, so every edge is smooth at any size and shapes combine with
// plain min/max. Angles are degrees, 0 pointing right, growing clockwise on screen.
class Shape {
 public:
  struct Box {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
  };

  static Shape Circle(engine::Vector2 centre, float radius);
  // Axis-aligned rectangle from min to max with corners rounded by radius.
  static Shape RoundRect(engine::Vector2 min, engine::Vector2 max, float radius);
  // A band of the given thickness along a circle of the given radius.
  static Shape Ring(engine::Vector2 centre, float radius, float thickness);
  // Part of a ring, from startAngle clockwise over sweep degrees, with round ends.
  static Shape Arc(engine::Vector2 centre, float radius, float thickness, float startAngle, float sweep);
  // A thick line from a to b with round ends.
  static Shape Capsule(engine::Vector2 a, engine::Vector2 b, float radius);
  // Any simple polygon; the winding order does not matter.
  static Shape Polygon(std::vector<engine::Vector2> points);
  // A star with the given number of points; the first point faces angle rotation.
  static Shape Star(engine::Vector2 centre, float outerRadius, float innerRadius, int points, float rotation);

  Shape Union(const Shape& other) const;
  Shape Intersect(const Shape& other) const;
  Shape Subtract(const Shape& other) const;
  // Grows the shape by amount (shrinks when negative); growing rounds its corners.
  Shape Grow(float amount) const;
  // The band of the given width centred on the shape's edge.
  Shape Outline(float width) const;
  Shape Translate(engine::Vector2 offset) const;
  Shape Rotate(float degrees, engine::Vector2 pivot) const;
  // The shape magnified about the origin; distances grow with it.
  Shape Scale(float factor) const;

  float Distance(engine::Vector2 point) const { return m_Distance(point); }
  // Everything closer than half a pixel to the shape lies inside this box.
  const Box& Bounds() const { return m_Bounds; }

  // Calls visit(x, y, coverage) for every pixel of a width x height image that the
  // shape covers at least partly, coverage in (0, 1]. The distance is measured once per
  // block of pixels first: a distance is never larger than the true one, so a block
  // whose centre lies far enough inside or outside is wholly in or out and needs no
  // measure per pixel.
  template <typename Visit>
  void Rasterise(int width, int height, Visit&& visit) const;

 private:
  using DistanceFunction = std::function<float(engine::Vector2)>;
  Shape(DistanceFunction distance, const Box& bounds);

  DistanceFunction m_Distance;
  Box m_Bounds;
};

template <typename Visit>
void Shape::Rasterise(int width, int height, Visit&& visit) const {
  constexpr int kBlock = 8;
  // Half the block's diagonal plus the half pixel over which an edge fades.
  constexpr float kBlockReach = kBlock * 0.7072f + 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(m_Bounds.minX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(m_Bounds.minY)));
  const int x1 = std::min(width, static_cast<int>(std::ceil(m_Bounds.maxX)));
  const int y1 = std::min(height, static_cast<int>(std::ceil(m_Bounds.maxY)));
  for (int by = y0; by < y1; by += kBlock) {
    const int bh = std::min(kBlock, y1 - by);
    for (int bx = x0; bx < x1; bx += kBlock) {
      const int bw = std::min(kBlock, x1 - bx);
      const float centre = Distance({bx + bw * 0.5f, by + bh * 0.5f});
      if (centre > kBlockReach) continue;
      const bool solid = centre < -kBlockReach;
      for (int y = by; y < by + bh; ++y) {
        for (int x = bx; x < bx + bw; ++x) {
          const float coverage = solid ? 1.0f : std::clamp(0.5f - Distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
          if (coverage > 0.0f) visit(x, y, coverage);
        }
      }
    }
  }
}

}  // namespace app::art
