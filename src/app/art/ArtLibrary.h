#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/art/SpriteArt.h"

namespace app::art {

// Every picture of the game by name, drawn by code when asked. The board's looks for
// number n (index (n - 1) mod 12, plus one): "tile_n" for colorNumbers, "fill_v_n" for
// colorFills (vertical pairs), "fill_h_n" for colorFillsV (horizontal pairs and
// blocks), and the extra "fill_b_n". The rest: "star" and the interface pieces of
// IconArt and InterfaceArt.
class ArtLibrary {
 public:
  // All names in a fixed order: tiles and connectors by number, then the rest.
  static const std::vector<std::string>& Names();
  // Logs one line and gives nothing when no sprite has the name.
  static std::optional<SpriteArt> Build(std::string_view name);
  // Every sprite, in the order of Names.
  static std::vector<SpriteArt> BuildAll();
};

}  // namespace app::art
