#pragma once
#include <cstdint>

namespace board {

// A record that exists only so that the store's machinery can be exercised on its own.
struct Empty {
  std::int32_t emptyData = 0;
};

}  // namespace board
