// The looks the packaged board configuration picks for each number, checked against
// the art itself: the number colour reads on the face it is written on, and the
// connectors of an index belong to the face of the same index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/art/ArtLibrary.h"
#include "app/art/ColorSpace.h"
#include "app/art/SpriteAtlas.h"
#include "app/art/TilePalette.h"
#include "board/BoardData.h"

namespace app::art {
namespace {

board::BoardData LoadPackaged() {
  std::string error;
  const auto data = board::BoardData::Load(
      board::BoardData::PackagedPath(), [](std::string_view name) { return SpriteAtlas::Get(name); }, error);
  EXPECT_TRUE(data.has_value()) << error;
  return data.value_or(board::BoardData{});
}

engine::Image ArtOf(const engine::Sprite* sprite, board::Palette palette = board::Palette::Standard) {
  const auto art = ArtLibrary::Build(sprite->name, palette);
  return art ? art->image : engine::Image();
}

// In each palette, with the ink table of that palette (the faces keep their names).
TEST(BoardLooksTest, EachNumberColourReadsOnItsFace) {
  const board::BoardData data = LoadPackaged();
  ASSERT_FALSE(data.colorNumbers.empty());
  struct Case {
    board::Palette palette;
    const std::vector<engine::Color>& inks;
  };
  const Case cases[] = {{board::Palette::Standard, data.colorNumbersInside},
                        {board::Palette::ColorBlind, data.colorBlindNumbersInside}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.inks.size(), data.colorNumbers.size());
    for (std::size_t i = 0; i < data.colorNumbers.size(); ++i) {
      const engine::Image face = ArtOf(data.colorNumbers[i], c.palette);
      ASSERT_FALSE(face.Empty()) << data.colorNumbers[i]->name;
      const engine::Color ink = c.inks[i];
      float worst = 21.0f;
      for (int y = face.height / 5; y < face.height * 4 / 5; ++y) {
        for (int x = face.width / 8; x < face.width * 7 / 8; ++x) {
          worst = std::min(worst, ColorSpace::ContrastRatio(ColorSpace::FromArgb(face.At(x, y)), ink));
        }
      }
      EXPECT_GE(worst, 4.5f) << "number " << i + 1 << " on " << data.colorNumbers[i]->name << " of palette "
                             << static_cast<int>(c.palette);
      // The table says what the art's palette says.
      EXPECT_EQ(ink, TilePalette::TextColor(static_cast<int>(i) + 1, c.palette)) << "number " << i + 1;
    }
  }
}

TEST(BoardLooksTest, ConnectorsOfAnIndexMatchTheFaceOfThatIndex) {
  const board::BoardData data = LoadPackaged();
  ASSERT_EQ(data.colorFills.size(), data.colorNumbers.size());
  const auto middle = [](const engine::Image& image) {
    return ColorSpace::FromArgb(image.At(image.width / 2, image.height / 2));
  };
  std::vector<engine::Color> faces;
  for (const engine::Sprite* face : data.colorNumbers) faces.push_back(middle(ArtOf(face)));
  for (std::size_t i = 0; i < data.colorFills.size(); ++i) {
    for (const engine::Sprite* fill : {data.colorFills[i], data.colorFillsV[i]}) {
      const engine::Image neck = ArtOf(fill);
      ASSERT_FALSE(neck.Empty()) << fill->name;
      const float own = ColorSpace::DeltaE(middle(neck), faces[i]);
      for (std::size_t j = 0; j < faces.size(); ++j) {
        if (j == i) continue;
        EXPECT_LT(own, ColorSpace::DeltaE(middle(neck), faces[j]))
            << fill->name << " looks more like " << data.colorNumbers[j]->name << " than "
            << data.colorNumbers[i]->name;
      }
    }
  }
}

}  // namespace
}  // namespace app::art
