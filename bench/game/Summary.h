#pragma once
#include <cstddef>
#include <vector>

#include "engine/io/Json.h"

namespace bench {

// The spread of a series of measurements: how many, the middle one, the 99th percentile
// (nearest rank, so it is always a value that was measured), the largest and the mean.
struct Summary {
  std::size_t count = 0;
  double median = 0.0;
  double p99 = 0.0;
  double max = 0.0;
  double mean = 0.0;

  static Summary Of(std::vector<double> values);
  // {"count":N,"median":x,"p99":x,"max":x,"mean":x}, values divided by scale and rounded
  // to three decimals (nanoseconds shown as microseconds, say).
  engine::Json ToJson(double scale = 1.0) const;
};

}  // namespace bench
