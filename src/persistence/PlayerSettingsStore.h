#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "board/PlayerSettings.h"

namespace persistence {

class IDataService;

// The settings card's choices as plain entries of the store (not encrypted: they are the
// player's own and worth nothing to forge), one entry each.
class PlayerSettingsStore {
 public:
  static constexpr std::string_view LANGUAGE = "Language";
  static constexpr std::string_view PALETTE = "Palette";
  static constexpr std::string_view REDUCED_MOTION = "ReducedMotion";
  static constexpr std::string_view LARGE_TEXT = "LargeText";

  // The stored settings. An entry that is missing keeps its value from defaults; one that
  // cannot be a setting (a palette of no name, a language the game does not speak) keeps
  // it too, with one log line.
  static board::PlayerSettings Load(const IDataService& data, const board::PlayerSettings& defaults);
  // The stored palette alone, standard when there is none that the game knows, without a
  // word: Load tells what is wrong when the settings are read.
  static board::Palette LoadPalette(const IDataService& data);
  // The language chosen on the settings card, as its catalogue's code; empty when none was
  // chosen or the entry names none the game speaks, without a word, as LoadPalette.
  static std::string LoadLanguage(const IDataService& data);
  // Writes every entry (the language only once one was chosen) and flushes the store; false when the flush failed.
  static bool Save(const board::PlayerSettings& settings, IDataService& data);

  // "standard" or "colorblind", as stored and as dump-state shows it.
  static std::string_view PaletteName(board::Palette palette);
  static std::optional<board::Palette> PaletteNamed(std::string_view name);
  // A language code as the game takes one: two or three lower-case letters, with an
  // optional region or script after a hyphen or underscore ("pt-BR", "zh_Hans").
  static bool IsLanguageCode(std::string_view code);
};

}  // namespace persistence
