#pragma once
#include "engine/io/Json.h"

namespace app {

// The state dump's "settings": the player's settings as the game uses them now, such as
// "language", the code of the language its texts are in ("en", "pt_BR", "ja", ...).
class SettingsStateSection {
 public:
  static void Add();
  static engine::Json Build();
};

}  // namespace app
