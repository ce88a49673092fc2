#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ui {

// The texts of the settings card and what a screen reader is told of the play, in one
// place, so that they go into the translators' catalogue together. A line with numbers in
// it is one whole sentence with named places ("{score}") that Fill puts the numbers in,
// so that a language can set them in its own order.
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

  // A merge: how many tiles, the number they made and the score after it.
  static constexpr const char* kMerged = "{tiles} tiles merged into a {number}. Score {score}.";
  // Said after kMerged when the merge made a new highest number.
  static constexpr const char* kCleared = "Every {number} is cleared.";
  // A tap on a tile that has no equal neighbour.
  static constexpr const char* kLone = "The {number} has no equal neighbour.";
  // The cell under the focus ring; rows counted from the bottom, both from 1.
  static constexpr const char* kCell = "{number}, row {row}, column {column}.";
  static constexpr const char* kGameOver = "Game over. Score {score}.";

  // The text with each "{name}" replaced by its number; a place with no number given is
  // left as it is.
  static std::string Fill(std::string_view text,
                          std::initializer_list<std::pair<std::string_view, std::int32_t>> numbers);
};

}  // namespace ui
