#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "board/Palette.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {
class Graphics;
}

namespace app::art {

// Every sprite of the game, drawn once by ArtLibrary, packed onto a few large pages and
// uploaded as one texture per page, so that a frame switches textures rarely. Sprites
// are handed out by name as stable pointers: a pointer stays valid, and names the same
// sprite, for the rest of the run, also across uploads to a new graphics device.
//
// Each sprite sits on its page with a margin of copies of its own edge pixels, so a
// filtered texture never blends in a neighbour's colours, and a stretched sprite (the
// overlay, the backdrop) keeps its edge colour right up to its edge.
//
// The board's pictures come in two palettes under the same names: the sprites show the
// palette in use, and a switch changes only their textures (drawing and uploading the
// other palette's pages the first time), so every sprite pointer stays good.
//
// Without a current graphics device (plain unit tests) the sprites keep texture -1;
// they get their textures as soon as a device is current when the atlas is next used.
class SpriteAtlas {
 public:
  // Wide enough for the largest sprite and small enough for any phone's GPU.
  static constexpr int kPageSize = 2048;
  // Pixels of copied edge around each sprite.
  static constexpr int kPadding = 2;

  // Draws and packs every sprite the first time; uploads the pages to the current
  // graphics device when they have not been uploaded to it yet. The pages' memory is
  // given back once a device holds them; they are drawn again when next wanted.
  static void Build();
  // The sprite of that name (see ArtLibrary.h for the names); nullptr and one log
  // line when there is none. Builds the atlas on first use.
  static const engine::Sprite* Get(std::string_view name);
  // Uploads the pages again, for a backend that replaced its device by another one.
  static void Upload();
  // Shows the board's pictures in a palette from the next frame on. Before the atlas is
  // first built this only picks the palette it is drawn in.
  static void UsePalette(board::Palette palette);
  static board::Palette palette();

  // The packed pages in the palette in use, in the order of their textures (drawn again if
  // they were given back).
  static const std::vector<engine::Image>& Pages();
  // Every sprite, in the order of ArtLibrary::Names.
  static const std::vector<engine::Sprite>& Sprites();
  // The index in Pages of the page that holds the sprite; -1 for an unknown name.
  static int PageOf(std::string_view name);

 private:
  static void UploadTo(engine::Graphics* graphics);
  static engine::Image TakePage(std::size_t index, board::Palette palette);
};

}  // namespace app::art
