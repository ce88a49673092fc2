#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's view of the interface ("ui"): which of the overlay, the panels and the
// screens are open, whether the skill buttons take taps, and the texts of the labels, all
// read from the scene objects themselves. Null while no scene has a main UI.
class UiStateSection {
 public:
  static void Add();
  static engine::Json Build();
};

}  // namespace app
