#pragma once
#include <cstdint>

namespace services {

// A player's scores on two boards at once.
struct Score2 {
  std::int32_t x = 0;
  std::int32_t y = 0;

  bool operator==(const Score2&) const = default;
};

}  // namespace services
