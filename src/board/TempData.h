#pragma once
#include <cstdint>

namespace board {

// Values that outlive one call: the star award of the last game over, shown by the
// more-stars offer and credited again when the offer is taken.
struct TempData {
  std::int32_t starAdd = 0;
};

}  // namespace board
