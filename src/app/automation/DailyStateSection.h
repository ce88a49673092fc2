#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's "mode" ("classic" or "daily") and "daily": {"day":"YYYY-MM-DD",
// "counted":bool} for a daily run (whether a game of that day has counted for the streak:
// one finished after it is practice), null for a classic one.
class DailyStateSection {
 public:
  static void Add();
  static engine::Json Mode();
  static engine::Json Daily();
};

}  // namespace app
