#include "app/art/ColorSpace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app::art {
namespace {

using engine::Color;
using Deficiency = ColorSpace::Deficiency;

TEST(ColorSpaceTest, ContrastRatioMatchesTheKnownValues) {
  struct Case {
    std::uint32_t a, b;
    float ratio;
  };
  // White on black is the largest ratio; #777777 on white sits just under the 4.5 line,
  // #767676 just over it.
  const Case cases[] = {{0xFFFFFF, 0x000000, 21.0f},
                        {0x000000, 0xFFFFFF, 21.0f},
                        {0x3366CC, 0x3366CC, 1.0f},
                        {0x777777, 0xFFFFFF, 4.48f},
                        {0x767676, 0xFFFFFF, 4.54f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ColorSpace::ContrastRatio(Color::FromRgb(c.a), Color::FromRgb(c.b)), c.ratio, 0.01f)
        << std::hex << c.a << " on " << c.b;
  }
}

TEST(ColorSpaceTest, LabPutsWhiteAndBlackAtTheEndsOfTheGreyAxis) {
  const engine::Vector3 white = ColorSpace::ToLab(Color::White());
  const engine::Vector3 black = ColorSpace::ToLab(Color::Black());
  EXPECT_NEAR(white.x, 100.0f, 0.05f);
  EXPECT_NEAR(white.y, 0.0f, 0.05f);
  EXPECT_NEAR(white.z, 0.0f, 0.05f);
  EXPECT_NEAR(black.x, 0.0f, 0.05f);
  EXPECT_NEAR(ColorSpace::DeltaE(Color::White(), Color::Black()), 100.0f, 0.1f);
}

// A dichromat sees greys as everyone does, and each simulation confuses the pair of
// colours its deficiency is known for while keeping the other kind of pair apart.
TEST(ColorSpaceTest, SimulationsKeepGreysAndConfuseTheirOwnPairs) {
  for (const Deficiency d : {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia}) {
    for (const float v : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
      const Color grey{v, v, v, 1.0f};
      EXPECT_LT(ColorSpace::DeltaE(ColorSpace::Simulate(grey, d), grey), 0.6f) << static_cast<int>(d) << " " << v;
    }
  }
  const auto seenApart = [](std::uint32_t a, std::uint32_t b, Deficiency d) {
    return ColorSpace::DeltaE(ColorSpace::Simulate(Color::FromRgb(a), d), ColorSpace::Simulate(Color::FromRgb(b), d));
  };
  // Red and green of similar lightness, for red-green blindness; blue and green, for
  // blue-yellow blindness.
  constexpr std::uint32_t kRed = 0xC0392B;
  constexpr std::uint32_t kGreen = 0x6B8E23;
  constexpr std::uint32_t kBlue = 0x3B82C4;
  constexpr std::uint32_t kTeal = 0x2E9C8A;
  EXPECT_LT(seenApart(kRed, kGreen, Deficiency::Deuteranopia),
            0.5f * ColorSpace::DeltaE(Color::FromRgb(kRed), Color::FromRgb(kGreen)));
  EXPECT_LT(seenApart(kRed, kGreen, Deficiency::Protanopia),
            0.5f * ColorSpace::DeltaE(Color::FromRgb(kRed), Color::FromRgb(kGreen)));
  EXPECT_LT(seenApart(kBlue, kTeal, Deficiency::Tritanopia),
            0.5f * ColorSpace::DeltaE(Color::FromRgb(kBlue), Color::FromRgb(kTeal)));
  EXPECT_GT(seenApart(kBlue, kTeal, Deficiency::Deuteranopia), seenApart(kBlue, kTeal, Deficiency::Tritanopia));
}

// Lightening and darkening move the lightness the asked way, also for colours at the
// edge of what a screen shows, where the chroma has to give.
TEST(ColorSpaceTest, ShiftingLightnessMovesItTheAskedWay) {
  for (const std::uint32_t rgb : {0x0000FFu, 0xFF0000u, 0xFFD700u, 0x00FF00u, 0x7CC8F2u, 0x4A2A9Au, 0x808080u}) {
    const Color c = Color::FromRgb(rgb, 0.5f);
    const float lightness = ColorSpace::ToLab(c).x;
    const Color lighter = ColorSpace::ShiftLightness(c, 0.1f);
    const Color darker = ColorSpace::ShiftLightness(c, -0.1f);
    EXPECT_GT(ColorSpace::ToLab(lighter).x, lightness + 3.0f) << std::hex << rgb;
    EXPECT_LT(ColorSpace::ToLab(darker).x, lightness - 3.0f) << std::hex << rgb;
    EXPECT_EQ(lighter.a, 0.5f);
  }
}

TEST(ColorSpaceTest, PackingIntoPixelsRoundTripsEveryByte) {
  for (std::uint32_t v = 0; v < 256; ++v) {
    const std::uint32_t argb = v << 24 | (255 - v) << 16 | (v * 7 % 256) << 8 | (v * 13 % 256);
    EXPECT_EQ(ColorSpace::ToArgb(ColorSpace::FromArgb(argb)), argb);
  }
  EXPECT_EQ(ColorSpace::ToArgb({2.0f, -1.0f, 0.5f, 1.0f}), 0xFFFF0080u);
}

// The pairs of Sharma, Wu and Dalal's test data for CIEDE2000 that each exercise a part
// of the formula: hue differences across the 0/360 seam, greys (hue 0 by convention),
// the blue region's rotation term, large differences and the dark end.
TEST(ColorSpaceTest, DeltaE2000MatchesThePublishedTestData) {
  struct Case {
    engine::Vector3 a, b;
    float delta;
  };
  const Case cases[] = {
      {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
      {{50.0f, 3.1571f, -77.2803f}, {50.0f, 0.0f, -82.7485f}, 2.8615f},
      {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
      {{50.0f, -1.0f, 2.0f}, {50.0f, 0.0f, 0.0f}, 2.3669f},
      {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0009f}, 7.1792f},
      {{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0011f}, 7.2195f},
      {{50.0f, -0.001f, 2.49f}, {50.0f, 0.0009f, -2.49f}, 4.8045f},
      {{50.0f, -0.001f, 2.49f}, {50.0f, 0.0011f, -2.49f}, 4.7461f},
      {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
      {{50.0f, 2.5f, 0.0f}, {50.0f, 3.1736f, 0.5854f}, 1.0000f},
      {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
      {{22.7233f, 20.0904f, -46.694f}, {23.0331f, 14.973f, -42.5619f}, 2.0373f},
      {{90.9257f, -0.5406f, -0.9208f}, {88.6381f, -0.8985f, -0.7239f}, 1.5381f},
      {{2.0776f, 0.0795f, -1.135f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ColorSpace::DeltaE2000(c.a, c.b), c.delta, 1e-3f) << c.a.x << " " << c.a.y << " " << c.a.z;
  }
  EXPECT_EQ(ColorSpace::DeltaE2000(Color::FromRgb(0x3366CC), Color::FromRgb(0x3366CC)), 0.0f);
}

}  // namespace
}  // namespace app::art
