#pragma once
#include <cstdint>
#include <string>

namespace ui {

// The texts of the settings card and what a screen reader is told of the play, in one
// place, so that they go into the translators' catalogue together. The lines with numbers
// in them are made here too, each from one sentence with its numbers in it.
class AccessTexts {
 public:
  static constexpr const char* kSettingsTitle = "SETTINGS";
  static constexpr const char* kLanguage = "LANGUAGE";
  // The name of the language the game is shown in, in that language.
  static constexpr const char* kLanguageName = "English";
  // The rows' names take two lines where they need them.
  static constexpr const char* kColorBlindTiles = "COLOUR-BLIND\nTILES";
  static constexpr const char* kReducedMotion = "REDUCED\nMOTION";
  static constexpr const char* kLargerText = "LARGER\nTEXT";
  static constexpr const char* kOn = "ON";
  static constexpr const char* kOff = "OFF";
  // What the browser page's canvas is, for a screen reader.
  static constexpr const char* kCanvasLabel =
      "numrise, a number-merge puzzle. The arrow keys move over the board and Space taps a tile.";

  // "3 tiles merged into a 5. Score 120."
  static std::string Merged(std::int32_t tiles, std::int32_t number, std::int32_t score);
  // Said after Merged when the merge made a new highest number: "Every 1 is cleared."
  static std::string Cleared(std::int32_t number);
  // A tap on a tile that has no equal neighbour: "The 4 has no equal neighbour."
  static std::string Lone(std::int32_t number);
  // The cell under the focus ring (rows counted from the bottom, both from 1): "4, row 2,
  // column 3."
  static std::string Cell(std::int32_t row, std::int32_t col, std::int32_t number);
  // The end of a game: "Game over. Score 1234."
  static std::string GameOver(std::int32_t score);
};

}  // namespace ui
