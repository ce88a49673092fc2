#pragma once

namespace app {

// The state dump's view of what the player sees and hears around the board: which ads
// are on screen ("ads"), the clips played since the start, oldest first ("sounds"), and
// whether the music plays ("music").
class AudioAdsStateSections {
 public:
  static void Add();
};

}  // namespace app
