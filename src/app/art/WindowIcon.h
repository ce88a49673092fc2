#pragma once
#include "engine/render/Image.h"

namespace app::art {

// The picture the desktop shows for the game's window: the lemon tile face of the desktop
// entry's icon with the crown of the best number on it, in the face's ink, drawn large and
// scaled down so that its edges come out smooth at the small size a task bar uses.
class WindowIcon {
 public:
  static constexpr int kPixels = 64;

  static engine::Image Build();
};

}  // namespace app::art
