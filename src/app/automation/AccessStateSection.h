#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's view of the settings card and of play without a mouse: a "settings"
// member {"language", "palette", "reducedMotion", "largeText"} (palette "standard" or
// "colorblind"), and in "ui" the focused cell "focus" as [row, col] (row 0 at the bottom,
// null while the ring is hidden), "settingsCard" (the card is open), "panelFocus" (the
// name of the button the panels' frame is on, or null) and "announcement" (the last line
// told to a screen reader). Add it after UiStateSection, whose "ui" it extends.
class AccessStateSection {
 public:
  static void Add();
  static engine::Json Settings();
  // The "ui" members this section adds, written into a "ui" object.
  static void AddToUi(engine::Json& ui);
};

}  // namespace app
