/*
 * Reduces a series of measurements to a few figures and writes them as JSON.
 */
#include "game/Summary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bench {
namespace {

double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

// The value at or below which this share of the sorted series lies (nearest rank).
double NearestRank(const std::vector<double>& sorted, double share) {
  // Of five values, a share of 0.5 gives 2.5, rounded up to rank 3, which is index 2. The series
  // must not be empty, or there is no valid rank to clamp to.
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

// Takes a copy, so sorting leaves the caller's series in measured order; an empty series gives all
// zeros.
Summary Summary::Of(std::vector<double> values) {
  Summary summary;
  if (values.empty()) return summary;
  std::sort(values.begin(), values.end());
  summary.count = values.size();
  summary.median = NearestRank(values, 0.5);
  summary.p99 = NearestRank(values, 0.99);
  summary.max = values.back();
  summary.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
  return summary;
}

engine::Json Summary::ToJson(double scale) const {
  engine::Json json = engine::Json::object();
  json["count"] = count;
  json["median"] = Rounded(median / scale);
  json["p99"] = Rounded(p99 / scale);
  json["max"] = Rounded(max / scale);
  json["mean"] = Rounded(mean / scale);
  return json;
}

}  // namespace bench
