#include <gtest/gtest.h>

#include <cstdint>

#include "app/art/WindowIcon.h"

namespace {

std::uint32_t Alpha(std::uint32_t p) { return p >> 24; }
std::uint32_t Red(std::uint32_t p) { return (p >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t p) { return (p >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t p) { return p & 0xFF; }

TEST(WindowIconTest, ATileFaceWithAWhiteCrownOnAClearGround) {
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
  // Somewhere in the middle the crown is near white.
  int white = 0;
  for (int y = icon.height / 4; y < icon.height * 3 / 4; ++y)
    for (int x = icon.width / 4; x < icon.width * 3 / 4; ++x) {
      const std::uint32_t p = icon.At(x, y);
      if (Alpha(p) == 255 && Red(p) > 230 && Green(p) > 230 && Blue(p) > 230) ++white;
    }
  EXPECT_GT(white, icon.width * icon.height / 40) << "no crown on the face";
}

}  // namespace
