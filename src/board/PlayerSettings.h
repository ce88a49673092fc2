#pragma once
#include <string>

#include "board/Palette.h"

namespace board {

// What the player chose on the settings card, kept as plain entries of the store and
// read again at the next start.
struct PlayerSettings {
  // The language the player chose for the texts, as its catalogue's code ("pt_BR"); empty
  // while none was chosen, and the game speaks the one --lang or the system asks for.
  std::string language;
  Palette palette = Palette::Standard;
  // No shakes, wobbles, spins or flying particles; slides and panels come in quicker.
  bool reducedMotion = false;
  // Every interface label a step larger, as far as its box allows.
  bool largeText = false;

  bool operator==(const PlayerSettings&) const = default;
};

}  // namespace board
