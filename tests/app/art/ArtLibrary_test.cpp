#include "app/art/ArtLibrary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/art/ColorSpace.h"
#include "app/art/TilePalette.h"
#include "engine/core/Debug.h"

namespace app::art {
namespace {

struct ExpectedSize {
  const char* prefix;
  int width;
  int height;
  int sliceBorder;
};

// Image sizes in pixels, by the first prefix that matches. Faces and everything scaled like a face are 256 pixels per
// world unit; interface pieces are drawn at twice their design size in reference
// pixels, icons at one and a half times their 128-unit design.
constexpr ExpectedSize kSizes[] = {
    {"tile_", 256, 256, 0},
    {"fill_v_", 156, 256, 0},
    {"fill_h_", 256, 156, 0},
    {"fill_b_", 156, 156, 0},
    {"star_coin", 64, 64, 0},
    {"star", 256, 256, 0},
    {"focus_ring", 256, 256, 0},
    {"focus_frame", 128, 128, 52},
    {"panel", 320, 320, 112},
    {"button_secondary", 320, 176, 80},
    {"button", 320, 176, 80},
    {"round_button", 128, 128, 0},
    {"icon_", 192, 192, 0},
    {"countdown_ring", 256, 256, 0},
    {"overlay", 4, 4, 0},
    {"particle", 64, 64, 0},
    {"badge_new_best", 320, 128, 0},
    {"ribbon", 320, 128, 0},
    {"glow", 160, 160, 0},
    {"chip", 96, 64, 30},
    {"chart_bar", 48, 48, 20},
    {"chart_dot", 48, 48, 0},
    {"background", 32, 128, 0},
    {"board_back", 128, 128, 44},
};

const ExpectedSize* ExpectedFor(const std::string& name) {
  for (const ExpectedSize& size : kSizes) {
    if (name.rfind(size.prefix, 0) == 0) return &size;
  }
  return nullptr;
}

int VisiblePixels(const engine::Image& image) {
  int count = 0;
  for (const std::uint32_t pixel : image.pixels) count += pixel >> 24 != 0 ? 1 : 0;
  return count;
}

TEST(ArtLibraryTest, EveryNameBuildsAVisiblePictureOfItsSize) {
  const auto sprites = ArtLibrary::BuildAll();
  ASSERT_EQ(sprites.size(), ArtLibrary::Names().size());
  std::set<std::string> seen;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const SpriteArt& art = sprites[i];
    const std::string& name = ArtLibrary::Names()[i];
    EXPECT_EQ(art.name, name);
    EXPECT_TRUE(seen.insert(name).second) << name << " is named twice";
    const ExpectedSize* expected = ExpectedFor(name);
    ASSERT_NE(expected, nullptr) << name << " has no documented size";
    EXPECT_EQ(art.image.width, expected->width) << name;
    EXPECT_EQ(art.image.height, expected->height) << name;
    EXPECT_EQ(art.image.pixels.size(), static_cast<std::size_t>(art.image.width) * art.image.height) << name;
    EXPECT_EQ(art.sliceBorder, expected->sliceBorder) << name;
    EXPECT_GT(VisiblePixels(art.image), 0) << name;
    EXPECT_GT(art.pixelsPerUnit, 0.0f) << name;
  }
}

TEST(ArtLibraryTest, SliceBordersLeaveAMiddleToStretch) {
  for (const SpriteArt& art : ArtLibrary::BuildAll()) {
    if (art.sliceBorder == 0) continue;
    EXPECT_LT(art.sliceBorder * 2, art.image.width) << art.name;
    EXPECT_LT(art.sliceBorder * 2, art.image.height) << art.name;
  }
}

// The board's pictures come in both palettes under one name and at one size, so that a
// switch changes only their colours; the interface's pictures are the same in both.
TEST(ArtLibraryTest, BothPalettesDrawEveryNameAtOneSizeAndDifferOnlyOnTheBoard) {
  const auto standard = ArtLibrary::BuildAll(board::Palette::Standard);
  const auto colorBlind = ArtLibrary::BuildAll(board::Palette::ColorBlind);
  ASSERT_EQ(standard.size(), colorBlind.size());
  for (std::size_t i = 0; i < standard.size(); ++i) {
    const std::string& name = standard[i].name;
    EXPECT_EQ(colorBlind[i].name, name);
    EXPECT_EQ(colorBlind[i].image.width, standard[i].image.width) << name;
    EXPECT_EQ(colorBlind[i].image.height, standard[i].image.height) << name;
    const bool board = name.rfind("tile_", 0) == 0 || name.rfind("fill_", 0) == 0;
    EXPECT_EQ(colorBlind[i].image.pixels != standard[i].image.pixels, board) << name;
  }
}

TEST(ArtLibraryTest, BuildingTheSameNameTwiceGivesTheSamePicture) {
  for (const char* name : {"tile_7", "panel", "icon_restart", "star"}) {
    const auto first = ArtLibrary::Build(name);
    const auto second = ArtLibrary::Build(name);
    ASSERT_TRUE(first && second) << name;
    EXPECT_EQ(first->image.pixels, second->image.pixels) << name;
  }
}

TEST(ArtLibraryTest, AnUnknownNameGivesNothingAndOneLogLine) {
  engine::Debug::ClearHistory();
  EXPECT_FALSE(ArtLibrary::Build("tile_13").has_value());
  EXPECT_FALSE(ArtLibrary::Build("").has_value());
  ASSERT_EQ(engine::Debug::History().size(), 2u);
  EXPECT_NE(engine::Debug::History()[0].find("\"tile_13\""), std::string::npos);
}

// A face is one world unit, rounded (clear corners, solid middle) and carries no
// number: across the middle of its surface every row is one colour, so nothing is
// written on it (the game writes the number as a label).
TEST(ArtLibraryTest, FacesAreBlankRoundedUnitSquares) {
  for (const board::Palette palette : {board::Palette::Standard, board::Palette::ColorBlind})
    for (int number = 1; number <= TilePalette::kCount; ++number) {
      const auto face = ArtLibrary::Build("tile_" + std::to_string(number), palette);
      ASSERT_TRUE(face.has_value());
      const engine::Image& image = face->image;
      EXPECT_FLOAT_EQ(static_cast<float>(image.width) / face->pixelsPerUnit, 1.0f);
      EXPECT_EQ(image.At(0, 0) >> 24, 0u) << number;
      EXPECT_EQ(image.At(image.width - 1, image.height - 1) >> 24, 0u) << number;
      EXPECT_EQ(image.At(image.width / 2, image.height / 2) >> 24, 0xFFu) << number;
      for (int y = image.height / 5; y < image.height * 4 / 5; ++y) {
        for (int x = image.width / 8; x < image.width * 7 / 8; ++x) {
          ASSERT_EQ(image.At(x, y), image.At(image.width / 8, y)) << "number " << number << " at " << x << ", " << y;
        }
      }
    }
}

// The three connectors of a number share one colour, so where the board overlaps them
// (around a block of four) no seam can show; that colour belongs to the number's face
// family (closer to its own face than to any other).
TEST(ArtLibraryTest, ConnectorsOfANumberShareOneColourOfItsFamily) {
  for (const board::Palette palette : {board::Palette::Standard, board::Palette::ColorBlind})
    for (int number = 1; number <= TilePalette::kCount; ++number) {
      const std::string n = std::to_string(number);
      const auto v = ArtLibrary::Build("fill_v_" + n, palette);
      const auto h = ArtLibrary::Build("fill_h_" + n, palette);
      const auto b = ArtLibrary::Build("fill_b_" + n, palette);
      ASSERT_TRUE(v && h && b);
      const std::uint32_t colour = v->image.At(v->image.width / 2, v->image.height / 2);
      EXPECT_EQ(colour >> 24, 0xFFu);
      EXPECT_EQ(h->image.At(h->image.width / 2, h->image.height / 2), colour) << number;
      EXPECT_EQ(b->image.At(b->image.width / 2, b->image.height / 2), colour) << number;
      // The long sides fade out through a clear pixel; the ends run to the edge.
      EXPECT_EQ(v->image.At(0, v->image.height / 2) >> 24, 0u) << number;
      EXPECT_EQ(v->image.At(v->image.width / 2, 0), colour) << number;
      EXPECT_EQ(h->image.At(h->image.width / 2, 0) >> 24, 0u) << number;
      EXPECT_EQ(h->image.At(0, h->image.height / 2), colour) << number;

      const engine::Color neck = ColorSpace::FromArgb(colour);
      const float own = ColorSpace::DeltaE(neck, TilePalette::FaceColor(number, palette));
      for (int other = 1; other <= TilePalette::kCount; ++other) {
        if (other == number) continue;
        EXPECT_LT(own, ColorSpace::DeltaE(neck, TilePalette::FaceColor(other, palette)))
            << number << " against " << other;
      }
    }
}

}  // namespace
}  // namespace app::art
