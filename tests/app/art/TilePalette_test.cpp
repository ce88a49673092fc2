#include "app/art/TilePalette.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/art/ArtLibrary.h"
#include "app/art/ColorSpace.h"
#include "app/art/TileArt.h"

namespace app::art {
namespace {

using Deficiency = ColorSpace::Deficiency;

// Every pixel of the face where the number is written (the middle of the top surface,
// a little wider than two digits) keeps a contrast of 4.5:1 with the number's colour,
// so the shading of the face can never eat into it.
TEST(TilePaletteTest, NumberColourReadsOnEveryPixelUnderTheLabel) {
  for (const board::Palette palette : {board::Palette::Standard, board::Palette::ColorBlind}) {
    for (int number = 1; number <= TilePalette::kCount; ++number) {
      const auto face = ArtLibrary::Build("tile_" + std::to_string(number), palette);
      ASSERT_TRUE(face.has_value());
      const engine::Image& image = face->image;
      const engine::Color ink = TilePalette::TextColor(number, palette);
      float worst = 21.0f;
      for (int y = image.height / 5; y < image.height * 4 / 5; ++y) {
        for (int x = image.width / 8; x < image.width * 7 / 8; ++x) {
          worst = std::min(worst, ColorSpace::ContrastRatio(ColorSpace::FromArgb(image.At(x, y)), ink));
        }
      }
      EXPECT_GE(worst, 4.5f) << "number " << number << " of palette " << static_cast<int>(palette);
    }
  }
}

// The colour-blind palette: every pair of the twelve faces, not only numbers that meet
// often, stays kColorBlindApart apart in CIEDE2000 with full colour vision and as each
// full dichromacy sees them; so does each face from the board's dark well under it. The
// standard palette does not manage that (its sky and lavender nearly meet for a
// deuteranope), which is why the card offers this one.
TEST(TilePaletteTest, ColourBlindFacesStayApartForEveryKindOfColourBlindness) {
  struct Vision {
    const char* name;
    bool simulate;
    Deficiency deficiency;
  };
  const Vision visions[] = {{"full colour vision", false, Deficiency::Protanopia},
                            {"protanopia", true, Deficiency::Protanopia},
                            {"deuteranopia", true, Deficiency::Deuteranopia},
                            {"tritanopia", true, Deficiency::Tritanopia}};
  const engine::Color well = engine::Color::FromRgb(0x14173A);
  const auto closest = [](board::Palette palette, const Vision& v) {
    const auto seen = [&v](engine::Color c) { return v.simulate ? ColorSpace::Simulate(c, v.deficiency) : c; };
    float nearest = 1000.0f;
    for (int a = 1; a <= TilePalette::kCount; ++a)
      for (int b = a + 1; b <= TilePalette::kCount; ++b)
        nearest = std::min(nearest, ColorSpace::DeltaE2000(seen(TilePalette::FaceColor(a, palette)),
                                                           seen(TilePalette::FaceColor(b, palette))));
    return nearest;
  };
  for (const Vision& v : visions) {
    const auto seen = [&v](engine::Color c) { return v.simulate ? ColorSpace::Simulate(c, v.deficiency) : c; };
    for (int a = 1; a <= TilePalette::kCount; ++a) {
      const engine::Color face = seen(TilePalette::FaceColor(a, board::Palette::ColorBlind));
      EXPECT_GE(ColorSpace::DeltaE2000(face, seen(well)), 2.0f * TilePalette::kColorBlindApart)
          << v.name << ": face " << a << " and the well";
      for (int b = a + 1; b <= TilePalette::kCount; ++b) {
        EXPECT_GE(ColorSpace::DeltaE2000(face, seen(TilePalette::FaceColor(b, board::Palette::ColorBlind))),
                  TilePalette::kColorBlindApart)
            << v.name << ": faces " << a << " and " << b;
      }
    }
  }
  EXPECT_LT(closest(board::Palette::Standard, visions[2]), TilePalette::kColorBlindApart / 2.0f);
}

// A number and the next one (also 12 and 13, where the looks start again) differ
// clearly with full colour vision and with each full dichromacy; a number and the one
// two above it, which meet on the board just as often, differ too. Distances are CIE76
// in L*a*b*; about 2.3 is a just-noticeable difference.
TEST(TilePaletteTest, NearbyNumbersStayApartForColourBlindPlayers) {
  struct Case {
    const char* vision;
    bool simulate;
    Deficiency deficiency;
  };
  const Case cases[] = {{"full colour vision", false, Deficiency::Protanopia},
                        {"protanopia", true, Deficiency::Protanopia},
                        {"deuteranopia", true, Deficiency::Deuteranopia},
                        {"tritanopia", true, Deficiency::Tritanopia}};
  constexpr float kNextApart = 25.0f;
  constexpr float kSecondNextApart = 15.0f;
  for (const Case& c : cases) {
    const auto seen = [&c](int number) {
      const engine::Color face = TilePalette::FaceColor(number);
      return c.simulate ? ColorSpace::Simulate(face, c.deficiency) : face;
    };
    for (int number = 1; number <= TilePalette::kCount; ++number) {
      EXPECT_GE(ColorSpace::DeltaE(seen(number), seen(number + 1)), kNextApart)
          << c.vision << ": " << number << " and " << number + 1;
      EXPECT_GE(ColorSpace::DeltaE(seen(number), seen(number + 2)), kSecondNextApart)
          << c.vision << ": " << number << " and " << number + 2;
    }
  }
}

TEST(TilePaletteTest, LooksRepeatEveryTwelveNumbersForAnyInteger) {
  struct Case {
    int number;
    int index;
  };
  // 2^31 - 2 = 12k + 6 and -2^31 - 1 = 12k + 3.
  const Case cases[] = {{1, 0}, {12, 11}, {13, 0}, {24, 11}, {25, 0}, {0, 11}, {-11, 0}, {INT_MAX, 6}, {INT_MIN, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(TilePalette::LookIndex(c.number), c.index) << c.number;
    EXPECT_EQ(TilePalette::FaceColor(c.number), TilePalette::FaceColor(c.index + 1)) << c.number;
    EXPECT_EQ(TilePalette::FaceColor(c.number, board::Palette::ColorBlind),
              TilePalette::FaceColor(c.index + 1, board::Palette::ColorBlind))
        << c.number;
  }
}

TEST(TilePaletteTest, TwelveDistinctFaces) {
  for (int a = 1; a <= TilePalette::kCount; ++a) {
    for (int b = a + 1; b <= TilePalette::kCount; ++b) {
      EXPECT_GE(ColorSpace::DeltaE(TilePalette::FaceColor(a), TilePalette::FaceColor(b)), 20.0f) << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace app::art
