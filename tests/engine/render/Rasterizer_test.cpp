#include "engine/render/Rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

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

// A picture drawn turned by a hair must look as it does upright: its left half still on
// the left, its top still on top.
TEST(RasterizerTest, ATurnedPictureKeepsItsSidesWhereTheUprightOneHasThem) {
  constexpr int kSize = 48;
  Image image(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.At(x, y) = x < 8 ? (y < 8 ? 0xFFFF0000u : 0xFF00FF00u) : 0xFF0000FFu;
  const RasterTexture texture = RasterTexture::FromImage(image);
  auto draw = [&](float degrees) {
    std::vector<std::uint32_t> pixels(kSize * kSize, 0xFF000000u);
    const float turn = degrees * 3.14159265f / 180.0f, cs = std::cos(turn), sn = std::sin(turn);
    const float offsets[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
      const float x = offsets[i][0] * 16.0f, y = offsets[i][1] * 16.0f;
      corners[i] = {24.0f + x * cs - y * sn, 24.0f + x * sn + y * cs};
    }
    DrawList list;
    list.Clear({0, 0, 0, 1});
    list.AddQuad(0, corners, 0, 0, 1, 1, {1, 1, 1, 1});
    Rasterizer rasterizer;
    rasterizer.Draw({pixels.data(), kSize, kSize}, list, list.items()[0], &texture, {0, 0, kSize, kSize});
    return pixels;
  };
  const std::vector<std::uint32_t> upright = draw(0.0f), turned = draw(0.5f);
  // Away from the quad's edges and the colours' borders the two agree.
  for (const auto& [x, y] : {std::pair{14, 14}, std::pair{14, 34}, std::pair{34, 14}, std::pair{34, 34}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    EXPECT_EQ(turned[static_cast<std::size_t>(y * kSize + x)], upright[static_cast<std::size_t>(y * kSize + x)]);
  }
  EXPECT_EQ(upright[14 * kSize + 14], 0xFFFF0000u) << "top left is red";
  EXPECT_EQ(upright[34 * kSize + 14], 0xFF00FF00u) << "bottom left is green";
  EXPECT_EQ(upright[14 * kSize + 34], 0xFF0000FFu) << "the right half is blue";
}

// Pictures are filtered four channels at a time where the processor can. That path
// must give exactly the pixels of the plain one: half-transparent texels, tints, a
// picture reaching the texture's edges (where texels are clamped) and one well inside
// it, upright (a small one kept as a stamp, a large one resampled in bands) and turned
// from a hair to a half turn, over a busy background.
TEST(RasterizerTest, TheVectorPathDrawsTheSamePixelsAsThePlainOne) {
  constexpr int kSize = 96;
  Image image(40, 36);
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (std::uint32_t& p : image.pixels) p = next();
  const RasterTexture texture = RasterTexture::FromImage(image);
  std::vector<std::uint32_t> background(kSize * kSize);
  for (std::uint32_t& p : background) p = next() | 0xFF000000u;
  struct Case {
    float degrees, halfWidth, halfHeight;
    Color tint;
    float u0, v0, u1, v1;
  };
  const Color white{1, 1, 1, 1};
  for (const Case& c : {Case{0.3f, 30, 27, white, 0.2f, 0.2f, 0.8f, 0.8f},
                        Case{7.0f, 30, 27, {0.9f, 0.5f, 0.2f, 0.7f}, 0.2f, 0.2f, 0.8f, 0.8f},
                        Case{45.0f, 30, 27, white, 0.0f, 0.0f, 1.0f, 1.0f},
                        Case{170.0f, 30, 27, {0.3f, 1, 0.6f, 1}, 0.05f, 0.1f, 0.95f, 0.9f},
                        Case{0.0f, 30.5f, 27, {0.6f, 0.8f, 1, 0.8f}, 0.0f, 0.0f, 1.0f, 1.0f},
                        Case{0.0f, 200, 190, white, 0.1f, 0.0f, 0.9f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.halfWidth << " wide");
    const float turn = c.degrees * 3.14159265f / 180.0f, cs = std::cos(turn), sn = std::sin(turn);
    const float offsets[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
      const float x = offsets[i][0] * c.halfWidth, y = offsets[i][1] * c.halfHeight;
      corners[i] = {48.2f + x * cs - y * sn, 47.7f + x * sn + y * cs};
    }
    DrawList list;
    list.Clear({0, 0, 0, 1});
    list.AddQuad(0, corners, c.u0, c.v0, c.u1, c.v1, c.tint);
    auto draw = [&](bool vector) {
      std::vector<std::uint32_t> pixels = background;
      Rasterizer rasterizer;
      rasterizer.SetVectorPath(vector);
      rasterizer.Draw({pixels.data(), kSize, kSize}, list, list.items()[0], &texture, {0, 0, kSize, kSize});
      return pixels;
    };
    const std::vector<std::uint32_t> plain = draw(false), vector = draw(true);
    int changed = 0;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      ASSERT_EQ(vector[i], plain[i]) << "pixel " << i % kSize << "," << i / kSize;
      changed += plain[i] != background[i] ? 1 : 0;
    }
    EXPECT_GT(changed, 1000) << "the picture was drawn";
  }
}

// The shortcuts for upright pictures (texels read as they are where a quad shows its
// texture texel for pixel, clear pixels of a kept resampled picture skipped and opaque
// ones copied) against every picture resampled and every pixel blended: a picture with
// a clear margin, an opaque middle and a half-transparent ring, shown whole and in part,
// texel for pixel and at other sizes, plain and tinted, drawn whole and in the pieces a
// damaged frame redraws, over a busy background.
TEST(RasterizerTest, UprightShortcutsDrawTheSamePixelsAsTheFullPath) {
  constexpr int kSize = 120;
  Image image(64, 48);
  std::uint32_t seed = 777;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int edge = std::min({x, y, image.width - 1 - x, image.height - 1 - y});
      const std::uint32_t alpha = edge < 4 ? 0 : (edge < 8 ? 0x60 + (next() & 0x7F) : 0xFF);
      image.At(x, y) = alpha << 24 | (next() & 0xFFFFFF);
    }
  const RasterTexture texture = RasterTexture::FromImage(image);
  std::vector<std::uint32_t> background(kSize * kSize);
  for (std::uint32_t& p : background) p = next() | 0xFF000000u;
  struct Case {
    const char* what;
    float x0, y0, x1, y1, u0, v0, u1, v1;
    Color tint;
  };
  const Color white{1, 1, 1, 1}, tinted{0.9f, 0.6f, 0.3f, 0.8f};
  const float w = 64, h = 48;
  for (const Case& c :
       {Case{"texel for pixel", 10, 20, 74, 68, 0, 0, 1, 1, white},
        Case{"texel for pixel, tinted", 10, 20, 74, 68, 0, 0, 1, 1, tinted},
        Case{"a part texel for pixel", 31, 7, 63, 39, 8 / w, 4 / h, 40 / w, 36 / h, white},
        Case{"texel for pixel from half a pixel", 30.5f, 7.5f, 94.5f, 55.5f, 0, 0, 1, 1, white},
        Case{"shifted by half a texel", 10, 20, 74, 68, 0.5f / w, 0, 1 + 0.5f / w, 1, white},
        Case{"larger", 5, 5, 101, 77, 0, 0, 1, 1, white}, Case{"larger, tinted", 5, 5, 101, 77, 0, 0, 1, 1, tinted},
        Case{"smaller", 40, 30, 80, 60, 0, 0, 1, 1, white}, Case{"mirrored", 74, 20, 10, 68, 0, 0, 1, 1, white}}) {
    SCOPED_TRACE(c.what);
    const Vector2 corners[4] = {{c.x0, c.y0}, {c.x1, c.y0}, {c.x1, c.y1}, {c.x0, c.y1}};
    DrawList list;
    list.Clear({0, 0, 0, 1});
    list.AddQuad(0, corners, c.u0, c.v0, c.u1, c.v1, c.tint);
    auto draw = [&](bool shortcuts, int pieces) {
      std::vector<std::uint32_t> pixels = background;
      Rasterizer rasterizer;
      rasterizer.SetShortcuts(shortcuts);
      const int step = kSize / pieces;
      for (int py = 0; py < kSize; py += step)
        for (int px = 0; px < kSize; px += step)
          rasterizer.Draw({pixels.data(), kSize, kSize}, list, list.items()[0], &texture,
                          {px, py, px + step, py + step});
      return pixels;
    };
    const std::vector<std::uint32_t> full = draw(false, 1);
    int changed = 0;
    for (std::size_t i = 0; i < full.size(); ++i) changed += full[i] != background[i] ? 1 : 0;
    EXPECT_GT(changed, 500) << "the picture was drawn";
    for (int pieces : {1, 3, 8}) {
      const std::vector<std::uint32_t> fast = draw(true, pieces);
      for (std::size_t i = 0; i < full.size(); ++i)
        ASSERT_EQ(fast[i], full[i]) << pieces << " x " << pieces << " pieces, pixel " << i % kSize << "," << i / kSize;
    }
  }
}

// Resampled pictures given back (at rest) are made again when next drawn, from the
// texture they are drawn with then, never taken from a picture given back or kept for
// another texture at the same place.
TEST(RasterizerTest, KeptPicturesGivenBackAreMadeAgainFromTheTextureInUse) {
  constexpr int kSize = 512;
  auto texture = [](std::uint32_t seed) {
    Image image(64, 64);
    for (std::uint32_t& p : image.pixels) p = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
    return RasterTexture::FromImage(image);
  };
  const RasterTexture first = texture(1), second = texture(2);
  auto quad = [](DrawList& list, int side) {
    list.Clear({0, 0, 0, 1});
    const float s = static_cast<float>(side);
    const Vector2 corners[4] = {{3, 5}, {3 + s, 5}, {3 + s, 5 + s}, {3, 5 + s}};
    list.AddQuad(0, corners, 0, 0, 1, 1, {1, 1, 1, 1});
  };
  auto draw = [&](Rasterizer& rasterizer, int side, const RasterTexture& with) {
    std::vector<std::uint32_t> pixels(kSize * kSize, 0xFF000000u);
    DrawList list;
    quad(list, side);
    rasterizer.Draw({pixels.data(), kSize, kSize}, list, list.items()[0], &with, {0, 0, kSize, kSize});
    return pixels;
  };
  Rasterizer kept;
  const std::vector<std::uint32_t> before = draw(kept, 200, first);
  for (int side = 201; side < 213; ++side) draw(kept, side, first);
  // Room for about two of the thirteen: the first goes.
  kept.GiveBackPictures(90000);
  Rasterizer fresh;
  EXPECT_EQ(draw(kept, 200, first), draw(fresh, 200, first));
  EXPECT_EQ(draw(kept, 200, first), before);
  // The same place and size on another texture is another picture.
  EXPECT_EQ(draw(kept, 200, second), draw(fresh, 200, second));
  EXPECT_NE(draw(kept, 200, second), before);
}

// A picture of one colour stretched over a large area (an overlay from a few texels) is
// filled with that colour; one whose filtering reaches a texel of another colour at its
// edge must not be. Both against the full path, stretched and at a fractional place.
TEST(RasterizerTest, APictureOfOneColourIsFilledOnlyWhereItsTexelsAreAlike) {
  constexpr int kSize = 160;
  Image image(12, 12, 0xFF224466u);
  for (int i = 0; i < 12; ++i) image.At(i, 0) = image.At(0, i) = 0x80FFEE00u;  // a different top and left edge
  const RasterTexture texture = RasterTexture::FromImage(image);
  std::vector<std::uint32_t> background(kSize * kSize);
  std::uint32_t seed = 99;
  for (std::uint32_t& p : background) p = (seed = seed * 1664525u + 1013904223u) | 0xFF000000u;
  const struct {
    const char* what;
    float u0, v0, u1, v1;
  } cases[] = {{"well inside the one colour", 4 / 12.0f, 4 / 12.0f, 8 / 12.0f, 8 / 12.0f},
               {"reaching the other edge", 0.5f / 12, 4 / 12.0f, 8 / 12.0f, 8 / 12.0f},
               {"a hair from it", 1.2f / 12, 1.2f / 12, 11 / 12.0f, 11 / 12.0f}};
  for (const auto& c : cases) {
    for (const Color tint : {Color{1, 1, 1, 1}, Color{0.2f, 0.1f, 0.1f, 0.55f}}) {
      SCOPED_TRACE(testing::Message() << c.what << ", alpha " << tint.a);
      const Vector2 corners[4] = {{3.4f, 7.6f}, {150.2f, 7.6f}, {150.2f, 141.5f}, {3.4f, 141.5f}};
      DrawList list;
      list.Clear({0, 0, 0, 1});
      list.AddQuad(0, corners, c.u0, c.v0, c.u1, c.v1, tint);
      auto draw = [&](bool shortcuts) {
        std::vector<std::uint32_t> pixels = background;
        Rasterizer rasterizer;
        rasterizer.SetShortcuts(shortcuts);
        rasterizer.Draw({pixels.data(), kSize, kSize}, list, list.items()[0], &texture, {0, 0, kSize, kSize});
        return pixels;
      };
      const std::vector<std::uint32_t> full = draw(false), fast = draw(true);
      for (std::size_t i = 0; i < full.size(); ++i)
        ASSERT_EQ(fast[i], full[i]) << "pixel " << i % kSize << "," << i / kSize;
    }
  }
}

}  // namespace
}  // namespace engine
