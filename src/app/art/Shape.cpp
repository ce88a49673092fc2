/*
 * Describes shapes as signed distance functions, negative inside and positive outside, each paired
 * with a box that bounds where coverage can appear. The factories build basic outlines with a
 * small margin in the box. The combining and moving methods leave their operands unchanged and
 * return a new shape whose function wraps the old ones, so every added step makes each sample
 * dearer. A change to a distance function must keep its box in step, or the shape may be cut off.
 */
#include "app/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace app::art {
namespace {

using engine::Vector2;

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
// Coverage reaches half a pixel beyond the edge.
constexpr float kEdgeMargin = 1.0f;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Projects p onto the line and clamps to the ends, so h = 0 is a and h = 1 is b. A segment of zero
// length is treated as the point a, which avoids dividing by zero.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a;
  const Vector2 ba = b - a;
  const float lengthSquared = Dot(ba, ba);
  const float h = lengthSquared > 0.0f ? std::clamp(Dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).Length();
}

// A positive angle turns the x axis towards the y axis, which is clockwise on an image whose rows
// run downwards.
Vector2 RotateAround(Vector2 p, Vector2 pivot, float cosine, float sine) {
  const Vector2 d = p - pivot;
  return {pivot.x + d.x * cosine - d.y * sine, pivot.y + d.x * sine + d.y * cosine};
}

Shape::Box Expand(const Shape::Box& box, float amount) {
  return {box.minX - amount, box.minY - amount, box.maxX + amount, box.maxY + amount};
}

Shape::Box BoxAround(Vector2 centre, float radius) {
  return Expand({centre.x, centre.y, centre.x, centre.y}, radius + kEdgeMargin);
}

}  // namespace

Shape::Shape(DistanceFunction distance, const Box& bounds) : m_Distance(std::move(distance)), m_Bounds(bounds) {}

Shape Shape::Circle(Vector2 centre, float radius) {
  return {[centre, radius](Vector2 p) { return (p - centre).Length() - radius; }, BoxAround(centre, radius)};
}

Shape Shape::RoundRect(Vector2 min, Vector2 max, float radius) {
  const Vector2 centre = (min + max) * 0.5f;
  const Vector2 half = (max - min) * 0.5f;
  // A radius too large for the box becomes half its shorter side: 28 on a 40 x 20 box turns into
  // 10, a full pill. The clamp needs max to be no smaller than min on both axes.
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  return {[centre, half, r](Vector2 p) {
            // Distances are taken from the rectangle shrunk by r, then r is subtracted to round
            // the corners. For a 20 x 20 square with r = 4, its sharp corner has q = (4, 4), so
            // the result is about 5.66 - 4 = 1.66, outside the shape.
            const float qx = std::abs(p.x - centre.x) - half.x + r;
            const float qy = std::abs(p.y - centre.y) - half.y + r;
            const float outside = Vector2(std::max(qx, 0.0f), std::max(qy, 0.0f)).Length();
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
          },
          Expand({min.x, min.y, max.x, max.y}, kEdgeMargin)};
}

Shape Shape::Ring(Vector2 centre, float radius, float thickness) {
  // The radius runs along the middle of the band: radius 55 with thickness 13 covers 48.5 to 61.5.
  const float half = thickness * 0.5f;
  return {[centre, radius, half](Vector2 p) { return std::abs((p - centre).Length() - radius) - half; },
          BoxAround(centre, radius + half)};
}

Shape Shape::Arc(Vector2 centre, float radius, float thickness, float startAngle, float sweep) {
  const float half = thickness * 0.5f;
  const float span = std::clamp(sweep, 0.0f, 360.0f);
  const auto pointAt = [&](float degrees) {
    return centre + Vector2(std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)) * radius;
  };
  const Vector2 start = pointAt(startAngle);
  const Vector2 end = pointAt(startAngle + span);
  return {[centre, radius, half, startAngle, span, start, end](Vector2 p) {
            const Vector2 d = p - centre;
            float relative = std::atan2(d.y, d.x) / kRadiansPerDegree - startAngle;
            // fmod keeps the sign of its input, so 360 is added and the remainder taken again to
            // land in 0 to 360: -45 becomes 315.
            relative = std::fmod(std::fmod(relative, 360.0f) + 360.0f, 360.0f);
            if (relative <= span) return std::abs(d.Length() - radius) - half;
            // Beyond the sweep the nearer end point decides, which gives the arc round caps.
            return std::min((p - start).Length(), (p - end).Length()) - half;
          },
          BoxAround(centre, radius + half)};
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float radius) {
  const Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return {[a, b, radius](Vector2 p) { return SegmentDistance(p, a, b) - radius; }, Expand(box, radius + kEdgeMargin)};
}

Shape Shape::Polygon(std::vector<Vector2> points) {
  // The box starts inside out so that the first point replaces all four sides; without points it
  // is reset to zero instead.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  if (points.empty()) box = {};
  for (const Vector2& p : points) {
    box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
  }
  // The distance to the nearest edge, negative when an even-odd crossing test puts the
  // point inside: exact for any simple polygon, convex or not.
  return {[points = std::move(points)](Vector2 p) {
            // Fewer than three points enclose no area, so the distance is huge everywhere and
            // nothing is covered.
            if (points.size() < 3) return 1e9f;
            float nearest = 1e9f;
            bool inside = false;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
              const Vector2 a = points[i];
              const Vector2 b = points[j];
              nearest = std::min(nearest, SegmentDistance(p, a, b));
              // An edge counts only when its ends lie on different sides of p's row. That skips
              // horizontal edges, which would divide by zero, and keeps a corner shared by two
              // edges from being counted inconsistently.
              if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
              }
            }
            return inside ? -nearest : nearest;
          },
          Expand(box, kEdgeMargin)};
}

Shape Shape::Star(Vector2 centre, float outerRadius, float innerRadius, int points, float rotation) {
  const int count = std::max(points, 2);
  const float sector = 2.0f * std::numbers::pi_v<float> / static_cast<float>(count);
  const float half = sector * 0.5f;
  const float turn = rotation * kRadiansPerDegree;
  // Folded into the half sector next to the first point, every point of the plane sees
  // one edge, from the outer corner to the inner one: the star's symmetry makes the
  // distance to that edge the distance to the whole outline.
  const Vector2 outer{outerRadius, 0.0f};
  const Vector2 inner{innerRadius * std::cos(half), innerRadius * std::sin(half)};
  const Box box = BoxAround(centre, std::max(outerRadius, innerRadius));
  return {[centre, sector, half, turn, outer, inner](Vector2 p) {
            const Vector2 d = p - centre;
            float angle = std::atan2(d.y, d.x) - turn;
            // floor also brings negative angles into one sector, and the next line mirrors its
            // second half. With five points the sector is 72 degrees: 100 folds to 28, and 50
            // mirrors to 22.
            angle -= sector * std::floor(angle / sector);
            if (angle > half) angle = sector - angle;
            const float length = d.Length();
            const Vector2 q{length * std::cos(angle), length * std::sin(angle)};
            const float distance = SegmentDistance(q, outer, inner);
            // The centre's side of the edge is inside.
            const Vector2 edge = inner - outer;
            // For the centre this cross product is outerRadius * innerRadius * sin(half), which is
            // positive, so a positive side means inside.
            const float side = edge.x * (q.y - outer.y) - edge.y * (q.x - outer.x);
            return side > 0.0f ? -distance : distance;
          },
          box};
}

Shape Shape::Union(const Shape& other) const {
  const Box box{std::min(m_Bounds.minX, other.m_Bounds.minX), std::min(m_Bounds.minY, other.m_Bounds.minY),
                std::max(m_Bounds.maxX, other.m_Bounds.maxX), std::max(m_Bounds.maxY, other.m_Bounds.maxY)};
  // The minimum is exact outside both shapes but only a bound where they overlap, so an inner
  // outline of a union can differ from one at the true distance.
  return {[a = m_Distance, b = other.m_Distance](Vector2 p) { return std::min(a(p), b(p)); }, box};
}

Shape Shape::Intersect(const Shape& other) const {
  // A point must lie in both shapes, so the overlap of the boxes is enough.
  const Box box{std::max(m_Bounds.minX, other.m_Bounds.minX), std::max(m_Bounds.minY, other.m_Bounds.minY),
                std::min(m_Bounds.maxX, other.m_Bounds.maxX), std::min(m_Bounds.maxY, other.m_Bounds.maxY)};
  return {[a = m_Distance, b = other.m_Distance](Vector2 p) { return std::max(a(p), b(p)); }, box};
}

Shape Shape::Subtract(const Shape& other) const {
  // Negating the other distance swaps its inside and outside. Cutting never enlarges a shape, so
  // its own box still holds.
  return {[a = m_Distance, b = other.m_Distance](Vector2 p) { return std::max(a(p), -b(p)); }, m_Bounds};
}

Shape Shape::Grow(float amount) const {
  // A negative amount shrinks the shape but leaves the box as it was, merely loose.
  return {[a = m_Distance, amount](Vector2 p) { return a(p) - amount; }, Expand(m_Bounds, std::max(amount, 0.0f))};
}

Shape Shape::Outline(float width) const {
  // The line straddles the edge, half its width on each side. To keep it inside, shrink first:
  // Grow(-1.5) and then Outline(2) covers 0.5 to 2.5 units within the original edge.
  const float half = width * 0.5f;
  return {[a = m_Distance, half](Vector2 p) { return std::abs(a(p)) - half; }, Expand(m_Bounds, half)};
}

Shape Shape::Translate(Vector2 offset) const {
  const Box box{m_Bounds.minX + offset.x, m_Bounds.minY + offset.y, m_Bounds.maxX + offset.x, m_Bounds.maxY + offset.y};
  return {[a = m_Distance, offset](Vector2 p) { return a(p - offset); }, box};
}

Shape Shape::Rotate(float degrees, Vector2 pivot) const {
  const float cosine = std::cos(degrees * kRadiansPerDegree);
  const float sine = std::sin(degrees * kRadiansPerDegree);
  // The new box encloses the four turned corners of the old one, so it can be looser than the
  // shape: a square box turned by 45 degrees grows about 1.41 times wider.
  Box box{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Vector2 corner : {Vector2(m_Bounds.minX, m_Bounds.minY), Vector2(m_Bounds.maxX, m_Bounds.minY),
                               Vector2(m_Bounds.minX, m_Bounds.maxY), Vector2(m_Bounds.maxX, m_Bounds.maxY)}) {
    const Vector2 turned = RotateAround(corner, pivot, cosine, sine);
    box = {std::min(box.minX, turned.x), std::min(box.minY, turned.y), std::max(box.maxX, turned.x),
           std::max(box.maxY, turned.y)};
  }
  // Sampling the unrotated shape at the point turned backwards turns the shape forwards.
  return {[a = m_Distance, pivot, cosine, sine](Vector2 p) { return a(RotateAround(p, pivot, cosine, -sine)); }, box};
}

Shape Shape::Scale(float factor) const {
  const Box box{m_Bounds.minX * factor, m_Bounds.minY * factor, m_Bounds.maxX * factor, m_Bounds.maxY * factor};
  // Scales about the origin, so positions move as well as sizes. Multiplying the result back keeps
  // it a distance in the new units; without that, edges would soften or harden with the factor.
  // The factor must be positive, since it divides and also orders the box.
  return {[a = m_Distance, factor](Vector2 p) { return a(p / factor) * factor; }, box};
}

}  // namespace app::art
