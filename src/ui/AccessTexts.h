#pragma once
#include <cstdint>
#include <string>

#include "engine/lang/Translation.h"

namespace ui {

// The texts of the settings card and what a screen reader is told of the play, in one
// place. A line with numbers in it is one whole sentence with numbered places (%1$d), so
// that a language can set them in its own order, and is made in the language spoken now.
class AccessTexts {
 public:
  static constexpr const char* kSettingsTitle = engine::TrLater("SETTINGS");
  static constexpr const char* kLanguage = engine::TrLater("LANGUAGE");
  // The rows' names take two lines where they need them.
  static constexpr const char* kColorBlindTiles = engine::TrLater("COLOUR-BLIND\nTILES");
  static constexpr const char* kReducedMotion = engine::TrLater("REDUCED\nMOTION");
  static constexpr const char* kLargerText = engine::TrLater("LARGER\nTEXT");
  static constexpr const char* kOn = engine::TrLater("ON");
  static constexpr const char* kOff = engine::TrLater("OFF");

  // What the browser page's canvas is, for a screen reader.
  static std::string CanvasLabel();
  // A merge: how many tiles, the number they made and the score after it; and, where the
  // merge made a new highest number, the number every tile of which is cleared.
  static std::string Merged(std::int32_t tiles, std::int32_t number, std::int32_t score, std::int32_t cleared);
  // A tap on a tile that has no equal neighbour.
  static std::string Lone(std::int32_t number);
  // The cell under the focus ring; rows counted from the bottom, both from 1.
  static std::string Cell(std::int32_t number, std::int32_t row, std::int32_t column);
  static std::string GameOver(std::int32_t score);
};

}  // namespace ui
