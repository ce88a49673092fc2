#include "app/art/SpriteAtlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/art/ArtLibrary.h"
#include "engine/core/Debug.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SoftwareGraphics.h"

namespace app::art {
namespace {

// A real drawing device: SDL's software renderer on a picture in memory, the same one
// headless runs draw with.
class SoftwareDevice {
 public:
  explicit SoftwareDevice(int size)
      : m_Surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888)),
        m_Renderer(m_Surface ? SDL_CreateSoftwareRenderer(m_Surface) : nullptr) {
    if (m_Renderer) m_Graphics = std::make_unique<engine::SdlGraphics>(m_Renderer, "");
  }
  ~SoftwareDevice() {
    m_Graphics.reset();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
  }
  SoftwareDevice(const SoftwareDevice&) = delete;
  SoftwareDevice& operator=(const SoftwareDevice&) = delete;

  engine::Graphics* graphics() const { return m_Graphics.get(); }

 private:
  SDL_Surface* m_Surface;
  SDL_Renderer* m_Renderer;
  std::unique_ptr<engine::SdlGraphics> m_Graphics;
};

class SpriteAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Graphics::SetCurrent(nullptr); }
  void TearDown() override {
    engine::Graphics::SetCurrent(nullptr);
    SpriteAtlas::Build();
  }
};

TEST_F(SpriteAtlasTest, HandsOutOneStableSpritePerName) {
  const engine::Sprite* tile = SpriteAtlas::Get("tile_3");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(SpriteAtlas::Get("tile_3"), tile);
  EXPECT_EQ(tile->name, "tile_3");
  ASSERT_EQ(SpriteAtlas::Sprites().size(), ArtLibrary::Names().size());
  for (const std::string& name : ArtLibrary::Names()) {
    const engine::Sprite* sprite = SpriteAtlas::Get(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->name, name);
  }
}

TEST_F(SpriteAtlasTest, SpritesKeepTheSizeScaleAndBordersOfTheirArt) {
  for (const SpriteArt& art : ArtLibrary::BuildAll()) {
    const engine::Sprite* sprite = SpriteAtlas::Get(art.name);
    ASSERT_NE(sprite, nullptr) << art.name;
    EXPECT_EQ(sprite->pixelWidth, art.image.width) << art.name;
    EXPECT_EQ(sprite->pixelHeight, art.image.height) << art.name;
    EXPECT_EQ(sprite->pixelsPerUnit, art.pixelsPerUnit) << art.name;
    const float border = static_cast<float>(art.sliceBorder);
    EXPECT_EQ(sprite->borderLeft, border) << art.name;
    EXPECT_EQ(sprite->borderRight, border) << art.name;
    EXPECT_EQ(sprite->borderTop, border) << art.name;
    EXPECT_EQ(sprite->borderBottom, border) << art.name;
    EXPECT_EQ(sprite->HasBorder(), art.sliceBorder > 0) << art.name;
  }
  const engine::Vector2 face = SpriteAtlas::Get("tile_1")->size();
  EXPECT_FLOAT_EQ(face.x, 1.0f);
  EXPECT_FLOAT_EQ(face.y, 1.0f);
}

TEST_F(SpriteAtlasTest, AnUnknownNameGivesNullAndOneLogLine) {
  SpriteAtlas::Build();
  engine::Debug::ClearHistory();
  EXPECT_EQ(SpriteAtlas::Get("tile_0"), nullptr);
  EXPECT_EQ(SpriteAtlas::PageOf("tile_0"), -1);
  ASSERT_EQ(engine::Debug::History().size(), 1u);
  EXPECT_NE(engine::Debug::History()[0].find("\"tile_0\""), std::string::npos);
}

// Each sprite's rectangle on its page holds exactly its picture, surrounded by copies
// of its edge pixels, and no two rectangles (with their margins) overlap.
TEST_F(SpriteAtlasTest, PagesHoldEachPictureWithItsEdgeRepeatedAround) {
  const auto& pages = SpriteAtlas::Pages();
  const auto arts = ArtLibrary::BuildAll();
  struct Rect {
    std::size_t page;
    int x0, y0, x1, y1;
  };
  std::vector<Rect> taken;
  for (const SpriteArt& art : arts) {
    const engine::Sprite& sprite = *SpriteAtlas::Get(art.name);
    const int pageIndex = SpriteAtlas::PageOf(art.name);
    ASSERT_GE(pageIndex, 0) << art.name;
    const auto page = static_cast<std::size_t>(pageIndex);
    ASSERT_LT(page, pages.size()) << art.name;
    const engine::Image& image = pages[page];
    const int x0 = static_cast<int>(std::lround(sprite.u0 * image.width));
    const int y0 = static_cast<int>(std::lround(sprite.v0 * image.height));
    ASSERT_EQ(static_cast<int>(std::lround(sprite.u1 * image.width)) - x0, art.image.width) << art.name;
    ASSERT_EQ(static_cast<int>(std::lround(sprite.v1 * image.height)) - y0, art.image.height) << art.name;
    constexpr int kPad = SpriteAtlas::kPadding;
    for (int y = -kPad; y < art.image.height + kPad; ++y) {
      for (int x = -kPad; x < art.image.width + kPad; ++x) {
        const int sx = std::clamp(x, 0, art.image.width - 1);
        const int sy = std::clamp(y, 0, art.image.height - 1);
        ASSERT_EQ(image.At(x0 + x, y0 + y), art.image.At(sx, sy)) << art.name << " at " << x << ", " << y;
      }
    }
    const Rect rect{page, x0 - kPad, y0 - kPad, x0 + art.image.width + kPad, y0 + art.image.height + kPad};
    for (const Rect& other : taken) {
      const bool apart = other.page != rect.page || rect.x1 <= other.x0 || other.x1 <= rect.x0 || rect.y1 <= other.y0 ||
                         other.y1 <= rect.y0;
      ASSERT_TRUE(apart) << art.name << " overlaps another sprite";
    }
    taken.push_back(rect);
  }
  for (const engine::Image& page : pages) {
    EXPECT_LE(page.width, SpriteAtlas::kPageSize);
    EXPECT_LE(page.height, SpriteAtlas::kPageSize);
  }
}

TEST_F(SpriteAtlasTest, WithoutADeviceSpritesHaveNoTexture) {
  SpriteAtlas::Build();
  for (const engine::Sprite& sprite : SpriteAtlas::Sprites()) EXPECT_EQ(sprite.texture, -1) << sprite.name;
}

// Uploaded to a real device, a face drawn one texel per pixel comes out as drawn by
// code, and the pixels around it show the background only: the page neither shifts the
// picture nor bleeds a neighbour into it. A second device gets its own textures while
// the sprite pointers stay the same.
TEST_F(SpriteAtlasTest, DrawsOnARealDeviceAndMovesToANewOne) {
  SoftwareDevice first(320);
  ASSERT_NE(first.graphics(), nullptr) << SDL_GetError();
  engine::Graphics::SetCurrent(first.graphics());
  const engine::Sprite* face = SpriteAtlas::Get("tile_5");
  ASSERT_NE(face, nullptr);
  ASSERT_GE(face->texture, 0);
  for (const engine::Sprite& sprite : SpriteAtlas::Sprites()) EXPECT_GE(sprite.texture, 0) << sprite.name;

  constexpr float kLeft = 32.0f;
  constexpr float kTop = 32.0f;
  const float w = static_cast<float>(face->pixelWidth);
  const float h = static_cast<float>(face->pixelHeight);
  engine::DrawList list;
  list.Clear(engine::Color::FromRgb(0x102030));
  const engine::Vector2 corners[4] = {{kLeft, kTop}, {kLeft + w, kTop}, {kLeft + w, kTop + h}, {kLeft, kTop + h}};
  list.AddQuad(face->texture, corners, face->u0, face->v0, face->u1, face->v1, engine::Color::White());
  const engine::Image frame = first.graphics()->ReadFrame(list);

  const auto art = ArtLibrary::Build("tile_5");
  ASSERT_TRUE(art.has_value());
  const auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
    }
    return true;
  };
  for (const auto& [x, y] : {std::pair{128, 128}, std::pair{40, 128}, std::pair{128, 250}, std::pair{215, 40}}) {
    EXPECT_TRUE(near(frame.At(32 + x, 32 + y), art->image.At(x, y) | 0xFF000000u)) << x << ", " << y;
  }
  // Outside the face's rounded corner and beyond its quad: the background.
  EXPECT_TRUE(near(frame.At(32, 32), 0xFF102030u));
  EXPECT_TRUE(near(frame.At(30, 100), 0xFF102030u));

  SoftwareDevice second(64);
  ASSERT_NE(second.graphics(), nullptr);
  engine::Graphics::SetCurrent(second.graphics());
  EXPECT_EQ(SpriteAtlas::Get("tile_5"), face);
  EXPECT_GE(face->texture, 0);
  engine::Graphics::SetCurrent(nullptr);
  SpriteAtlas::Build();
  EXPECT_EQ(face->texture, -1);
}

// A device that makes its textures only when asked to, as the headless one does when a
// frame first draws: the pictures it is handed are kept to look at.
class LazyDevice : public engine::Graphics {
 public:
  int CreateTexture(const engine::Image& image) override {
    made.push_back(image);
    return static_cast<int>(made.size()) - 1;
  }
  int CreateTextureLater(std::function<engine::Image()> make) override {
    later.push_back(std::move(make));
    made.emplace_back();
    return static_cast<int>(made.size()) - 1;
  }
  void MakeTexture(int id) { made[static_cast<std::size_t>(id)] = later[static_cast<std::size_t>(id)](); }
  const engine::TextRun& GetTextRun(std::string_view, int) override { return m_Run; }
  int LineHeight(int pixelSize) override { return pixelSize; }
  void Present(const engine::DrawList&) override {}
  engine::Image ReadFrame(const engine::DrawList&) override { return {}; }
  std::string name() const override { return "lazy"; }

  std::vector<std::function<engine::Image()>> later;
  std::vector<engine::Image> made;

 private:
  engine::TextRun m_Run;
};

// The colour at the middle of a sprite as its texture holds it.
std::uint32_t MiddleOf(const LazyDevice& device, const engine::Sprite& sprite) {
  const engine::Image& page = device.made[static_cast<std::size_t>(sprite.texture)];
  const float u = (sprite.u0 + sprite.u1) * 0.5f;
  const float v = (sprite.v0 + sprite.v1) * 0.5f;
  return page.At(static_cast<int>(u * static_cast<float>(page.width)),
                 static_cast<int>(v * static_cast<float>(page.height)));
}

class SpriteAtlasPaletteTest : public SpriteAtlasTest {
 protected:
  void TearDown() override {
    SpriteAtlas::UsePalette(board::Palette::Standard);
    SpriteAtlasTest::TearDown();
  }
};

// A switch of palette keeps every sprite where it was, gives the board's pictures
// textures drawn in the other palette, and going back finds the first textures again
// without making any more.
TEST_F(SpriteAtlasPaletteTest, ASwitchChangesTexturesUnderTheSameSprites) {
  LazyDevice device;
  engine::Graphics::SetCurrent(&device);
  const engine::Sprite* face = SpriteAtlas::Get("tile_6");
  const engine::Sprite* icon = SpriteAtlas::Get("icon_close");
  ASSERT_NE(face, nullptr);
  const engine::Sprite before = *face;
  const int standardTexture = face->texture;

  SpriteAtlas::UsePalette(board::Palette::ColorBlind);
  EXPECT_EQ(SpriteAtlas::Get("tile_6"), face);
  EXPECT_EQ(SpriteAtlas::palette(), board::Palette::ColorBlind);
  EXPECT_NE(face->texture, standardTexture);
  EXPECT_EQ(icon->texture, face->texture) << "one page holds both";
  EXPECT_EQ(face->u0, before.u0);
  EXPECT_EQ(face->v1, before.v1);
  EXPECT_EQ(face->pixelWidth, before.pixelWidth);
  const std::size_t madeAfterSwitch = device.later.size();

  SpriteAtlas::UsePalette(board::Palette::Standard);
  EXPECT_EQ(face->texture, standardTexture);
  SpriteAtlas::UsePalette(board::Palette::ColorBlind);
  EXPECT_EQ(device.later.size(), madeAfterSwitch) << "a palette once uploaded is kept";

  // Each texture holds the palette it was made for, even when the device makes it only
  // after the palette has changed again.
  const int colorBlindTexture = face->texture;
  SpriteAtlas::UsePalette(board::Palette::Standard);
  device.MakeTexture(colorBlindTexture);
  device.MakeTexture(standardTexture);
  const auto art = [](board::Palette palette) {
    const auto drawn = ArtLibrary::Build("tile_6", palette);
    return drawn->image.At(drawn->image.width / 2, drawn->image.height / 2);
  };
  engine::Sprite asColorBlind = *face;
  asColorBlind.texture = colorBlindTexture;
  EXPECT_EQ(MiddleOf(device, *face), art(board::Palette::Standard));
  EXPECT_EQ(MiddleOf(device, asColorBlind), art(board::Palette::ColorBlind));
  EXPECT_NE(art(board::Palette::Standard), art(board::Palette::ColorBlind));
  engine::Graphics::SetCurrent(nullptr);
}

// Chosen before the atlas is first wanted, the palette is the one it is drawn in.
TEST_F(SpriteAtlasPaletteTest, WithoutADeviceThePagesAreInThePaletteInUse) {
  SpriteAtlas::UsePalette(board::Palette::ColorBlind);
  const engine::Sprite& face = *SpriteAtlas::Get("fill_v_4");
  const engine::Image& page = SpriteAtlas::Pages()[static_cast<std::size_t>(SpriteAtlas::PageOf("fill_v_4"))];
  const auto drawn = ArtLibrary::Build("fill_v_4", board::Palette::ColorBlind);
  const int x = static_cast<int>(std::lround(face.u0 * static_cast<float>(page.width)));
  const int y = static_cast<int>(std::lround(face.v0 * static_cast<float>(page.height)));
  EXPECT_EQ(page.At(x + drawn->image.width / 2, y + drawn->image.height / 2),
            drawn->image.At(drawn->image.width / 2, drawn->image.height / 2));
  EXPECT_EQ(face.texture, -1);
}

// A device that makes its textures only when it first draws (a headless run's) gets its
// sprites placed before any page is drawn; the pages drawn at its first frame must hold
// each picture where its sprite says.
TEST_F(SpriteAtlasTest, ADeviceThatDrawsLaterFindsEachPictureWhereItsSpriteSays) {
  const std::string font = engine::SdlGraphics::FindFont();
  // A screen too large for pages to be kept at half size, so that a texel shows as one pixel.
  engine::Screen::SetSize(1200, 1200);
  auto device = std::make_unique<engine::SoftwareGraphics>(nullptr, font, 1200, 1200);
  ASSERT_TRUE(device->DefersTextures());
  engine::Graphics::SetCurrent(device.get());
  for (const char* name : {"tile_5", "icon_pause", "badge_new_best"}) {
    SCOPED_TRACE(name);
    const engine::Sprite* sprite = SpriteAtlas::Get(name);
    ASSERT_NE(sprite, nullptr);
    ASSERT_GE(sprite->texture, 0);
    const auto art = ArtLibrary::Build(name);
    ASSERT_TRUE(art.has_value());
    const float w = static_cast<float>(sprite->pixelWidth), h = static_cast<float>(sprite->pixelHeight);
    engine::DrawList list;
    list.Clear(engine::Color::Black());
    const engine::Vector2 corners[4] = {{8, 8}, {8 + w, 8}, {8 + w, 8 + h}, {8, 8 + h}};
    list.AddQuad(sprite->texture, corners, sprite->u0, sprite->v0, sprite->u1, sprite->v1, engine::Color::White());
    const engine::Image frame = device->ReadFrame(list);
    // Texel for pixel, an opaque picture pixel comes out as drawn by code.
    int compared = 0;
    for (int y = 0; y < art->image.height; y += 3)
      for (int x = 0; x < art->image.width; x += 3) {
        const std::uint32_t drawn = art->image.At(x, y);
        if (drawn >> 24 != 0xFF) continue;
        ASSERT_EQ(frame.At(8 + x, 8 + y), drawn) << x << ", " << y;
        ++compared;
      }
    EXPECT_GT(compared, 20);
  }
  engine::Graphics::SetCurrent(nullptr);
  SpriteAtlas::Build();
  device.reset();
  engine::Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace app::art
