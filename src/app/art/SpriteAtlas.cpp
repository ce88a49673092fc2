#include "app/art/SpriteAtlas.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>

#include "app/art/ArtLibrary.h"
#include "engine/core/Debug.h"
#include "engine/render/Graphics.h"

namespace app::art {
namespace {

constexpr std::size_t kPalettes = 2;

std::size_t IndexOf(board::Palette palette) { return palette == board::Palette::ColorBlind ? 1 : 0; }

struct Atlas {
  bool built = false;
  // The palette the sprites are shown in.
  board::Palette palette = board::Palette::Standard;
  // The height of each page, known from the packing whether or not its picture is drawn.
  std::vector<int> pageHeights;
  std::vector<engine::Image> pages;
  // The palette the pages in memory are drawn in.
  board::Palette pagesPalette = board::Palette::Standard;
  std::vector<int> pageOfSprite;
  std::vector<engine::Sprite> sprites;
  std::map<std::string, std::size_t, std::less<>> byName;
  // The device the pages were last uploaded to; nullptr before the first upload.
  engine::Graphics* device = nullptr;
  // The textures of the pages on that device, by palette; empty for a palette not yet
  // uploaded to it. A palette once uploaded stays, so switching back costs nothing.
  std::array<std::vector<int>, kPalettes> textures;
};

Atlas& TheAtlas() {
  static Atlas atlas;
  return atlas;
}

struct Placement {
  int page = 0;
  int x = 0;
  int y = 0;
};

// What the packing and a sprite need of a picture.
struct Shape {
  std::string name;
  int width = 0;
  int height = 0;
  float pixelsPerUnit = 0;
  int sliceBorder = 0;
  SpriteArt::Insets content;
};

// A picture that does not fit on a page with its margin (none of the game's) is left
// out as one clear pixel rather than cut or written past the page; false then.
bool KeepOnAPage(SpriteArt& art) {
  constexpr int kLargest = SpriteAtlas::kPageSize - 2 * SpriteAtlas::kPadding;
  if (!art.image.Empty() && art.image.width <= kLargest && art.image.height <= kLargest) return true;
  art.image = engine::Image(1, 1);
  return false;
}

void LogLeftOut(const std::string& name) {
  engine::Debug::LogError("SpriteAtlas: \"" + name + "\" does not fit on a page and was left out");
}

Shape ShapeOf(const SpriteArt& art) {
  return {art.name, art.image.width, art.image.height, art.pixelsPerUnit, art.sliceBorder, art.content};
}

// Copies the picture to (x, y) of the page and repeats its edge pixels kPadding
// times around it.
void CopyExtruded(const engine::Image& source, engine::Image& page, int x, int y) {
  constexpr int kPad = SpriteAtlas::kPadding;
  for (int ty = -kPad; ty < source.height + kPad; ++ty) {
    const std::size_t row = static_cast<std::size_t>(std::clamp(ty, 0, source.height - 1));
    const std::uint32_t* from = source.pixels.data() + row * static_cast<std::size_t>(source.width);
    std::uint32_t* to = &page.At(x, y + ty);
    std::copy(from, from + source.width, to);
    std::fill(to - kPad, to, from[0]);
    std::fill(to + source.width, to + source.width + kPad, from[source.width - 1]);
  }
}

// Shelves, tallest pictures first: each shelf is as tall as its first picture, and a
// page is closed when the next shelf does not fit below the last one.
std::vector<Placement> Pack(const std::vector<Shape>& shapes, std::vector<int>& pageHeights) {
  constexpr int kPad = SpriteAtlas::kPadding;
  constexpr int kSize = SpriteAtlas::kPageSize;
  std::vector<std::size_t> order(shapes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&shapes](std::size_t a, std::size_t b) {
    return shapes[a].height != shapes[b].height ? shapes[a].height > shapes[b].height
                                                : shapes[a].width > shapes[b].width;
  });
  std::vector<Placement> placements(shapes.size());
  int page = 0;
  int x = 0;
  int shelfTop = 0;
  int shelfHeight = 0;
  pageHeights.assign(1, 0);
  for (const std::size_t index : order) {
    const int w = shapes[index].width + 2 * kPad;
    const int h = shapes[index].height + 2 * kPad;
    if (x + w > kSize) {
      x = 0;
      shelfTop += shelfHeight;
      shelfHeight = 0;
    }
    if (shelfTop + h > kSize) {
      ++page;
      pageHeights.push_back(0);
      x = 0;
      shelfTop = 0;
      shelfHeight = 0;
    }
    placements[index] = {page, x + kPad, shelfTop + kPad};
    x += w;
    shelfHeight = std::max(shelfHeight, h);
    pageHeights[static_cast<std::size_t>(page)] = std::max(pageHeights[static_cast<std::size_t>(page)], shelfTop + h);
  }
  return placements;
}

// The sprites, placed where the packing puts their pictures on the pages.
void MakeSprites(Atlas& atlas, const std::vector<Shape>& shapes, const std::vector<Placement>& placements) {
  atlas.sprites.reserve(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& shape = shapes[i];
    const Placement& at = placements[i];
    const float pageWidth = static_cast<float>(SpriteAtlas::kPageSize);
    const float pageHeight = static_cast<float>(atlas.pageHeights[static_cast<std::size_t>(at.page)]);
    engine::Sprite sprite;
    sprite.name = shape.name;
    sprite.u0 = static_cast<float>(at.x) / pageWidth;
    sprite.v0 = static_cast<float>(at.y) / pageHeight;
    sprite.u1 = static_cast<float>(at.x + shape.width) / pageWidth;
    sprite.v1 = static_cast<float>(at.y + shape.height) / pageHeight;
    sprite.pixelWidth = shape.width;
    sprite.pixelHeight = shape.height;
    sprite.pixelsPerUnit = shape.pixelsPerUnit;
    const float border = static_cast<float>(shape.sliceBorder);
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = border;
    sprite.contentLeft = shape.content.left;
    sprite.contentRight = shape.content.right;
    sprite.contentTop = shape.content.top;
    sprite.contentBottom = shape.content.bottom;
    atlas.byName.emplace(shape.name, atlas.sprites.size());
    atlas.pageOfSprite.push_back(at.page);
    atlas.sprites.push_back(std::move(sprite));
  }
  atlas.built = true;
}

// The sprites take the textures of the palette in use.
void PointSprites(Atlas& atlas) {
  const std::vector<int>& textures = atlas.textures[IndexOf(atlas.palette)];
  for (std::size_t i = 0; i < atlas.sprites.size(); ++i) {
    const auto page = static_cast<std::size_t>(atlas.pageOfSprite[i]);
    atlas.sprites[i].texture = page < textures.size() ? textures[page] : -1;
  }
}

// The sprites without the pages (a run whose device makes its textures only when it
// draws, which most headless runs never do): each picture is drawn to learn its size and
// let go at once, so the pages and all the pictures are never held together. Both
// palettes pack the same: only the colours of the board's pictures differ, so a sprite's
// place on its page is the same in either.
void MeasureSprites(Atlas& atlas) {
  std::vector<Shape> shapes(ArtLibrary::Names().size());
  std::vector<char> fits(shapes.size(), 1);
  ArtLibrary::DrawEach(
      [&shapes, &fits](std::size_t index, SpriteArt&& art) {
        fits[index] = KeepOnAPage(art) ? 1 : 0;
        shapes[index] = ShapeOf(art);
      },
      atlas.palette);
  for (std::size_t i = 0; i < shapes.size(); ++i)
    if (!fits[i]) LogLeftOut(shapes[i].name);
#ifdef __GLIBC__
  // The pictures were drawn and freed on the drawing threads' own heaps.
  malloc_trim(0);
#endif
  const std::vector<Placement> placements = Pack(shapes, atlas.pageHeights);
  MakeSprites(atlas, shapes, placements);
}

// Draws the pages in a palette, and the first time the sprites on them. Pages given back
// after an upload are drawn again the same way when they are wanted again.
void DrawPages(Atlas& atlas, board::Palette palette) {
  std::vector<SpriteArt> arts = ArtLibrary::BuildAll(palette);
  std::vector<Shape> shapes;
  shapes.reserve(arts.size());
  for (SpriteArt& art : arts) {
    if (!KeepOnAPage(art)) LogLeftOut(art.name);
    shapes.push_back(ShapeOf(art));
  }
  const std::vector<Placement> placements = Pack(shapes, atlas.pageHeights);
  atlas.pages.clear();
  atlas.pagesPalette = palette;
  for (const int height : atlas.pageHeights) atlas.pages.emplace_back(SpriteAtlas::kPageSize, height);
  for (std::size_t i = 0; i < arts.size(); ++i) {
    const Placement& at = placements[i];
    CopyExtruded(arts[i].image, atlas.pages[static_cast<std::size_t>(at.page)], at.x, at.y);
  }
  if (!atlas.built) MakeSprites(atlas, shapes, placements);
}

// The sprites, and the pages too (in a palette) when needPages.
void BuildOnce(Atlas& atlas, bool needPages, board::Palette palette) {
  if (atlas.built && (!needPages || (!atlas.pages.empty() && atlas.pagesPalette == palette))) return;
  if (needPages)
    DrawPages(atlas, palette);
  else
    MeasureSprites(atlas);
}

void BuildOnce(Atlas& atlas, bool needPages = false) { BuildOnce(atlas, needPages, atlas.palette); }

void ReleasePages(Atlas& atlas) {
  atlas.pages.clear();
  atlas.pages.shrink_to_fit();
#ifdef __GLIBC__
  // The pages and the pictures drawn for them were freed in the middle of the heap,
  // where the allocator keeps them unless asked to give whole free pages back.
  malloc_trim(0);
#endif
}

}  // namespace

void SpriteAtlas::Build() {
  Atlas& atlas = TheAtlas();
  engine::Graphics* graphics = engine::Graphics::Current();
  // A device that makes its textures at once takes the pages now: drawn with the
  // sprites in one go. One that makes them when it draws gets them then, if ever.
  BuildOnce(atlas, graphics != nullptr && graphics != atlas.device && !graphics->DefersTextures());
  if (graphics != atlas.device) UploadTo(graphics);
}

const engine::Sprite* SpriteAtlas::Get(std::string_view name) {
  Build();
  const Atlas& atlas = TheAtlas();
  const auto found = atlas.byName.find(name);
  if (found == atlas.byName.end()) {
    engine::Debug::LogError("SpriteAtlas: no sprite is named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return &atlas.sprites[found->second];
}

void SpriteAtlas::Upload() {
  Atlas& atlas = TheAtlas();
  atlas.textures = {};
  BuildOnce(atlas, true);
  UploadTo(engine::Graphics::Current());
}

void SpriteAtlas::UsePalette(board::Palette palette) {
  Atlas& atlas = TheAtlas();
  if (atlas.palette == palette) return;
  atlas.palette = palette;
  // Not drawn yet: the first use draws it in this palette.
  if (!atlas.built) return;
  engine::Graphics* graphics = engine::Graphics::Current();
  if (graphics != nullptr && graphics == atlas.device && !atlas.textures[IndexOf(palette)].empty()) {
    PointSprites(atlas);
    return;
  }
  // A device that makes its textures when it draws draws the pages then.
  BuildOnce(atlas, graphics != nullptr && !graphics->DefersTextures());
  UploadTo(graphics);
}

board::Palette SpriteAtlas::palette() { return TheAtlas().palette; }

const std::vector<engine::Image>& SpriteAtlas::Pages() {
  BuildOnce(TheAtlas(), true);
  return TheAtlas().pages;
}

const std::vector<engine::Sprite>& SpriteAtlas::Sprites() {
  BuildOnce(TheAtlas());
  return TheAtlas().sprites;
}

int SpriteAtlas::PageOf(std::string_view name) {
  BuildOnce(TheAtlas());
  const Atlas& atlas = TheAtlas();
  const auto found = atlas.byName.find(name);
  return found == atlas.byName.end() ? -1 : atlas.pageOfSprite[found->second];
}

// Hands a page of a palette over to a device, drawing the pages again when they were
// given back or are in the other palette; once every page has been handed over, their
// memory goes back.
engine::Image SpriteAtlas::TakePage(std::size_t index, board::Palette palette) {
  Atlas& atlas = TheAtlas();
  if (index >= atlas.pages.size() || atlas.pages[index].Empty() || atlas.pagesPalette != palette) {
    atlas.pages.clear();
    BuildOnce(atlas, true, palette);
  }
  if (index >= atlas.pages.size()) return {};
  engine::Image page = std::move(atlas.pages[index]);
  atlas.pages[index] = engine::Image{};
  if (std::all_of(atlas.pages.begin(), atlas.pages.end(), [](const engine::Image& p) { return p.Empty(); }))
    ReleasePages(atlas);
  return page;
}

void SpriteAtlas::UploadTo(engine::Graphics* graphics) {
  Atlas& atlas = TheAtlas();
  // Nothing of the old device's is on a new one.
  if (graphics != atlas.device) atlas.textures = {};
  const board::Palette palette = atlas.palette;
  std::vector<int>& textures = atlas.textures[IndexOf(palette)];
  textures.assign(atlas.pageHeights.size(), -1);
  if (graphics != nullptr) {
    // A device that makes its textures at once takes the pages as they are asked for.
    for (std::size_t i = 0; i < textures.size(); ++i)
      textures[i] = graphics->CreateTextureLater([i, palette] { return TakePage(i, palette); });
  }
  PointSprites(atlas);
  atlas.device = graphics;
  // The device holds the pictures now (or makes them when it first draws): the pages are
  // the largest memory the game has.
  if (graphics != nullptr) ReleasePages(atlas);
}

}  // namespace app::art
