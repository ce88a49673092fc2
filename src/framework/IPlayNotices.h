#pragma once
#include <cstdint>

namespace framework {

// What the play controller tells a player who cannot see the board (a screen reader):
// the interface's announcer registers itself under this type; without one the notices
// go nowhere.
class IPlayNotices {
 public:
  virtual ~IPlayNotices() = default;
  // A group of tiles merged into one of number; cleared is the number that vanished with
  // it for making a new highest number, or 0.
  virtual void OnMerge(std::int32_t tiles, std::int32_t number, std::int32_t cleared) = 0;
  // A tap on a tile with no equal neighbour.
  virtual void OnLoneTile(std::int32_t number) = 0;
};

}  // namespace framework
