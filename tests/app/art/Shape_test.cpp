#include "app/art/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace app::art {
namespace {

using engine::Vector2;

constexpr int kSide = 96;

// Coverage straight from the distance at every pixel, without the block shortcut.
std::vector<float> CoverageByPixel(const Shape& shape) {
  std::vector<float> coverage(static_cast<std::size_t>(kSide) * kSide, 0.0f);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      coverage[static_cast<std::size_t>(y) * kSide + x] =
          std::clamp(0.5f - shape.Distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
    }
  }
  return coverage;
}

std::vector<float> CoverageRasterised(const Shape& shape) {
  std::vector<float> coverage(static_cast<std::size_t>(kSide) * kSide, 0.0f);
  shape.Rasterise(kSide, kSide,
                  [&coverage](int x, int y, float c) { coverage[static_cast<std::size_t>(y) * kSide + x] = c; });
  return coverage;
}

// Skipping whole blocks that lie far inside or outside must give exactly what measuring
// every pixel gives, for every kind of shape and every way of combining them (the
// combined distances are only bounds, which is what the shortcut relies on).
TEST(ShapeTest, RasterisingMatchesMeasuringEveryPixel) {
  struct Case {
    const char* name;
    Shape shape;
  };
  const Vector2 c{48.0f, 48.0f};
  const Case cases[] = {
      {"circle", Shape::Circle(c, 30.0f)},
      {"round rect", Shape::RoundRect({8.0f, 20.0f}, {90.0f, 70.0f}, 14.0f)},
      {"ring", Shape::Ring(c, 30.0f, 9.0f)},
      {"arc", Shape::Arc(c, 30.0f, 9.0f, -50.0f, 285.0f)},
      {"capsule", Shape::Capsule({10.0f, 80.0f}, {85.0f, 15.0f}, 6.0f)},
      {"star", Shape::Star(c, 44.0f, 18.0f, 5, -90.0f)},
      {"concave polygon", Shape::Polygon({{10, 10}, {86, 10}, {86, 86}, {48, 40}, {10, 86}})},
      {"union", Shape::Circle({30, 48}, 20.0f).Union(Shape::Circle({66, 48}, 20.0f))},
      {"subtract", Shape::Circle(c, 40.0f).Subtract(Shape::Circle(c, 25.0f))},
      {"intersect", Shape::Circle({30, 48}, 30.0f).Intersect(Shape::Circle({66, 48}, 30.0f))},
      {"grown outline", Shape::RoundRect({20, 20}, {76, 76}, 6.0f).Grow(4.0f).Outline(3.0f)},
      {"rotated", Shape::RoundRect({28, 8}, {68, 88}, 4.0f).Rotate(-38.0f, c)},
      {"scaled", Shape::Star({24, 24}, 22.0f, 9.0f, 5, -90.0f).Scale(2.0f)},
      {"beyond the image", Shape::Circle({0.0f, 0.0f}, 200.0f).Translate({-60.0f, 10.0f})},
  };
  for (const Case& test : cases) {
    const auto expected = CoverageByPixel(test.shape);
    const auto actual = CoverageRasterised(test.shape);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_NEAR(actual[i], expected[i], 1e-5f) << test.name << " at pixel " << i % kSide << ", " << i / kSide;
    }
  }
}

// Anti-aliased edges neither grow nor shrink a shape: the covered area is the true
// area, and a scaled shape covers the scaled area.
TEST(ShapeTest, CoverageAddsUpToTheArea) {
  struct Case {
    const char* name;
    Shape shape;
    float area;
  };
  const float pi = std::numbers::pi_v<float>;
  const Case cases[] = {
      {"circle", Shape::Circle({48.0f, 48.0f}, 30.3f), pi * 30.3f * 30.3f},
      {"offset square", Shape::RoundRect({10.25f, 10.5f}, {60.75f, 41.5f}, 0.0f), 50.5f * 31.0f},
      {"ring", Shape::Ring({48.0f, 48.0f}, 30.0f, 10.0f), pi * (35.0f * 35.0f - 25.0f * 25.0f)},
      {"scaled circle", Shape::Circle({12.0f, 12.0f}, 10.0f).Scale(3.0f), pi * 30.0f * 30.0f},
  };
  for (const Case& test : cases) {
    float sum = 0.0f;
    for (const float c : CoverageRasterised(test.shape)) sum += c;
    EXPECT_NEAR(sum, test.area, test.area * 0.004f) << test.name;
  }
}

// A star measures its distance by folding the plane into one point's half sector; it
// must cover exactly what the same star as a polygon of its corners covers, for fat,
// thin and many-pointed stars, turned any way.
TEST(ShapeTest, StarCoversWhatItsPolygonCovers) {
  struct Case {
    float outer, inner;
    int points;
    float rotation;
  };
  const Case cases[] = {
      {44.0f, 18.0f, 5, -90.0f}, {44.0f, 6.0f, 4, -90.0f}, {40.0f, 30.0f, 12, 7.0f}, {30.0f, 12.0f, 3, 200.0f}};
  const float pi = std::numbers::pi_v<float>;
  for (const Case& c : cases) {
    const engine::Vector2 centre{48.0f, 48.0f};
    std::vector<engine::Vector2> corners;
    for (int i = 0; i < c.points * 2; ++i) {
      const float radius = i % 2 == 0 ? c.outer : c.inner;
      const float angle = (c.rotation + 180.0f * static_cast<float>(i) / static_cast<float>(c.points)) * pi / 180.0f;
      corners.push_back(centre + engine::Vector2(std::cos(angle), std::sin(angle)) * radius);
    }
    const auto star = CoverageByPixel(Shape::Star(centre, c.outer, c.inner, c.points, c.rotation));
    const auto polygon = CoverageByPixel(Shape::Polygon(corners));
    for (std::size_t i = 0; i < star.size(); ++i) {
      ASSERT_NEAR(star[i], polygon[i], 2e-3f) << c.points << " points, pixel " << i % kSide << ", " << i / kSide;
    }
  }
}

}  // namespace
}  // namespace app::art
