// The colour-blind palette as the game draws it, in both arts: the tiles of the live
// board and of the end screen's still board take their faces from the atlas pages drawn
// in that palette and their ink from its table, and the faces on the pages stay apart for
// every kind of colour blindness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/art/ArtLibrary.h"
#include "app/art/ColorSpace.h"
#include "app/art/SpriteAtlas.h"
#include "app/art/TilePalette.h"
#include "app/scenes/GameInterface.h"
#include "board/Tile.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextLabel.h"
#include "support/GameSceneFixture.h"

namespace {

using app::art::ColorSpace;
using app::art::SpriteAtlas;
using app::art::TilePalette;
using framework::Components;

class ColorBlindBoardTest : public testsupport::GameSceneFixture,
                            public ::testing::WithParamInterface<app::GameInterface::Art> {
 protected:
  // A player who chose the colour-blind tiles, starting the game with the real atlas.
  void SetUp() override {
    Clean();
    engine::PreferenceStore::Default().SetString("Palette", "colorblind");
    engine::Screen::SetSize(540, 960);
    framework::Systems::Record().SetNextSeed(7);
    services::ServicesManager::ConnectHooks();
    std::string error;
    ASSERT_TRUE(app::GameScene::Prepare(board::BoardData::PackagedPath(), SpriteAtlas::Get, error)) << error;
    const app::GameInterface::Art art = GetParam();
    engine::SceneManager::Register("game", [art](engine::Scene& scene) { app::GameScene::BuildWithArt(scene, art); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    ASSERT_TRUE(StepUntilAtRest());
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    SpriteAtlas::UsePalette(board::Palette::Standard);
  }

  // The colour at the middle of a sprite on the page the game draws it from.
  static engine::Color OnItsPage(const engine::Sprite& sprite) {
    const engine::Image& page = SpriteAtlas::Pages()[static_cast<std::size_t>(SpriteAtlas::PageOf(sprite.name))];
    const int x = static_cast<int>((sprite.u0 + sprite.u1) * 0.5f * static_cast<float>(page.width));
    const int y = static_cast<int>((sprite.v0 + sprite.v1) * 0.5f * static_cast<float>(page.height));
    return ColorSpace::FromArgb(page.At(x, y));
  }

  // Every tile of the live board and of the still board: a face from the pages in the
  // colour-blind palette, and the ink of that palette.
  static void ExpectEveryTileColourBlind(const std::string& when) {
    int tiles = 0;
    for (const std::int32_t id : Components::MapTile.GetListObjID()) {
      const board::Tile& tile = *Components::MapTile.Get(id);
      ++tiles;
      const engine::Sprite* face = tile.renderer->sprite();
      ASSERT_NE(face, nullptr);
      const auto drawn = app::art::ArtLibrary::Build(face->name, board::Palette::ColorBlind);
      const engine::Color middle =
          ColorSpace::FromArgb(drawn->image.At(drawn->image.width / 2, drawn->image.height / 2));
      EXPECT_EQ(face->name, "tile_" + std::to_string(TilePalette::LookIndex(tile.number) + 1)) << when;
      EXPECT_EQ(OnItsPage(*face), middle) << when << ": " << face->name;
      EXPECT_EQ(tile.textMesh->color(), TilePalette::TextColor(tile.number, board::Palette::ColorBlind))
          << when << ": number " << tile.number;
    }
    EXPECT_GE(tiles, Components::GameBoard.size * Components::GameBoard.size) << when;
  }
};

TEST_P(ColorBlindBoardTest, TheBoardIsDrawnFromPagesInThePaletteAndItsFacesStayApart) {
  ASSERT_EQ(SpriteAtlas::palette(), board::Palette::ColorBlind);
  ExpectEveryTileColourBlind("in play");

  using Deficiency = ColorSpace::Deficiency;
  std::vector<engine::Color> faces;
  for (int look = 1; look <= TilePalette::kCount; ++look)
    faces.push_back(OnItsPage(*SpriteAtlas::Get("tile_" + std::to_string(look))));
  for (const Deficiency d : {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia}) {
    for (std::size_t a = 0; a < faces.size(); ++a)
      for (std::size_t b = a + 1; b < faces.size(); ++b)
        EXPECT_GE(ColorSpace::DeltaE2000(ColorSpace::Simulate(faces[a], d), ColorSpace::Simulate(faces[b], d)),
                  TilePalette::kColorBlindApart)
            << "deficiency " << static_cast<int>(d) << ": looks " << a + 1 << " and " << b + 1;
  }

  // The end of the game: the old art lays a still copy of the board on its screen, the
  // new one leaves the board in view behind its own.
  Spawn().GameOver();
  engine::FrameLoop::StepFrames(120);
  ExpectEveryTileColourBlind("at the end of the game");
}

INSTANTIATE_TEST_SUITE_P(BothArts, ColorBlindBoardTest,
                         ::testing::Values(app::GameInterface::Art::New, app::GameInterface::Art::Old),
                         [](const auto& info) { return info.param == app::GameInterface::Art::New ? "New" : "Old"; });

}  // namespace
