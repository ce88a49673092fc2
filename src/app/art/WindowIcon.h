#pragma once
#include "engine/Image.h"

namespace app::art {

// The picture the desktop shows for the game's window: a tile face of the game's own
// palette with the white crown of the best number on it, drawn large and scaled down so
// that its edges come out smooth at the small size a task bar uses.
class WindowIcon {
 public:
  static constexpr int kPixels = 64;

  static engine::Image Build();
};

}  // namespace app::art
