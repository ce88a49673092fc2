#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's "clipboard": the text on the clipboard in use (the headless runner's
// own, or the desktop's), or null where there is none.
class ClipboardStateSection {
 public:
  static void Add();
  static engine::Json Build();
};

}  // namespace app
