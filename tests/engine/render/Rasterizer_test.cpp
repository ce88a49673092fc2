#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// A half-transparent white quad turned by various angles over a black picture. Where its
// two triangles meet, a pixel blended twice would come out brighter than the rest and a
// pixel left out would stay black: every pixel inside must have the one value, and the
// covered area must be the quad's.
TEST(RasterizerTest, ATurnedQuadCoversEachPixelOnceAcrossItsDiagonal) {
  constexpr int kSize = 64;
  const float side = 30.0f;
  for (const float degrees : {0.0f, 0.001f, 17.0f, 45.0f, 90.0f, 133.3f, 180.0f, 359.999f}) {
    SCOPED_TRACE(degrees);
    std::vector<std::uint32_t> pixels(kSize * kSize, 0xFF000000u);
    const RasterTarget target{pixels.data(), kSize, kSize};
    const float turn = degrees * 3.14159265f / 180.0f;
    const float cs = std::cos(turn), sn = std::sin(turn);
    Vector2 corners[4];
    const float offsets[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      const float x = offsets[i][0] * side / 2, y = offsets[i][1] * side / 2;
      corners[i] = {31.3f + x * cs - y * sn, 32.6f + x * sn + y * cs};
    }
    DrawList list;
    list.Clear({0, 0, 0, 1});
    list.AddQuad(-1, corners, 0, 0, 1, 1, {1, 1, 1, 0.5f});
    Rasterizer rasterizer;
    // Drawn in four pieces, as damage may ask: the pieces must not matter either.
    for (const PixelRect piece :
         {PixelRect{0, 0, 32, 32}, {32, 0, kSize, 32}, {0, 32, 32, kSize}, {32, 32, kSize, kSize}})
      rasterizer.Draw(target, list, list.items()[0], nullptr, piece);
    std::uint32_t inside = 0;
    int covered = 0;
    for (const std::uint32_t p : pixels) {
      if (p == 0xFF000000u) continue;
      if (inside == 0) inside = p;
      ASSERT_EQ(p, inside) << "a pixel was blended more than once";
      ++covered;
    }
    EXPECT_NEAR(covered, side * side, side * 4) << "the quad's area";
  }
}

}  // namespace
}  // namespace engine
