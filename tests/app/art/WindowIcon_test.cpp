#include "app/art/WindowIcon.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::uint32_t Alpha(std::uint32_t p) { return p >> 24; }
std::uint32_t Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t p) { return p & 0xFF; }

TEST(WindowIconTest, ATileFaceWithACrownOnAClearGround) {
  const engine::Image icon = app::art::WindowIcon::Build();
  ASSERT_EQ(icon.width, app::art::WindowIcon::kPixels);
  ASSERT_EQ(icon.height, app::art::WindowIcon::kPixels);
  const int last = icon.width - 1;
  // The rounded corners leave the desktop showing through.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
    EXPECT_LT(Alpha(icon.At(x, y)), 40u) << x << "," << y;
  // The face is solid and coloured (not grey) along its edges, inside the corners.
  const std::uint32_t edge = icon.At(icon.width / 2, 4);
  EXPECT_EQ(Alpha(edge), 255u);
  EXPECT_GT(std::max({Red(edge), Green(edge), Blue(edge)}) - std::min({Red(edge), Green(edge), Blue(edge)}), 40u);
  // In the middle the crown stands out from the face: much darker than its edge.
  const auto lightness = [](std::uint32_t p) { return Red(p) + Green(p) + Blue(p); };
  int crown = 0;
  for (int y = icon.height / 4; y < icon.height * 3 / 4; ++y)
    for (int x = icon.width / 4; x < icon.width * 3 / 4; ++x)
      if (Alpha(icon.At(x, y)) == 255 && lightness(icon.At(x, y)) * 2 < lightness(edge)) ++crown;
  EXPECT_GT(crown, icon.width * icon.height / 40) << "no crown on the face";
}

}  // namespace
