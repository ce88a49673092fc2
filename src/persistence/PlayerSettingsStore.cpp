/*
 * Turns board::PlayerSettings into separate entries of an IDataService and back. Loading starts
 * from the caller's defaults and replaces a field only when its entry gives a usable value, so a
 * bad entry costs that one setting and not the rest. A stored language must pass a check of its
 * form and then a match against engine::LanguageChoice. Saving writes the entries first and
 * flushes last, and its result speaks for the flush alone.
 */
#include "persistence/PlayerSettingsStore.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/lang/LanguageChoice.h"
#include "persistence/IDataService.h"

namespace persistence {
namespace {

constexpr std::string_view kStandard = "standard";
constexpr std::string_view kColorBlind = "colorblind";

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsLetter(char c) { return IsLower(c) || (c >= 'A' && c <= 'Z'); }

void LogRefused(std::string_view key, const std::string& value) {
  engine::Debug::LogError("settings: the stored " + std::string(key) + " \"" + value +
                          "\" is not one the game knows; the default is kept");
}

}  // namespace

board::PlayerSettings PlayerSettingsStore::Load(const IDataService& data, const board::PlayerSettings& defaults) {
  board::PlayerSettings settings = defaults;
  // LoadLanguage answers with an empty string both for a missing entry and for a refused one.
  // HasKey tells them apart, so that a player who never chose a language causes no log line.
  if (data.HasKey(std::string(LANGUAGE))) {
    const std::string language = LoadLanguage(data);
    if (!language.empty())
      settings.language = language;
    else
      LogRefused(LANGUAGE, data.GetString(std::string(LANGUAGE), ""));
  }
  // A missing entry reads as the default palette's own name, which PaletteNamed accepts, so it
  // falls through to the default without being logged.
  const std::string palette = data.GetString(std::string(PALETTE), std::string(PaletteName(defaults.palette)));
  if (const std::optional<board::Palette> known = PaletteNamed(palette))
    settings.palette = *known;
  else
    LogRefused(PALETTE, palette);
  settings.reducedMotion = data.GetBool(std::string(REDUCED_MOTION), defaults.reducedMotion);
  settings.largeText = data.GetBool(std::string(LARGE_TEXT), defaults.largeText);
  return settings;
}

board::Palette PlayerSettingsStore::LoadPalette(const IDataService& data) {
  return PaletteNamed(data.GetString(std::string(PALETTE), std::string(kStandard))).value_or(board::Palette::Standard);
}

std::string PlayerSettingsStore::LoadLanguage(const IDataService& data) {
  const std::string language = data.GetString(std::string(LANGUAGE), "");
  // Only a language the game speaks: the code of another is no choice the card offered.
  if (!IsLanguageCode(language)) return {};
  return engine::LanguageChoice::Match(language).value_or("");
}

bool PlayerSettingsStore::Save(const board::PlayerSettings& settings, IDataService& data) {
  // A player who never chose a language keeps following the system's.
  if (!settings.language.empty()) data.SetString(std::string(LANGUAGE), settings.language);
  data.SetString(std::string(PALETTE), std::string(PaletteName(settings.palette)));
  data.SetBool(std::string(REDUCED_MOTION), settings.reducedMotion);
  data.SetBool(std::string(LARGE_TEXT), settings.largeText);
  return data.Save();
}

std::string_view PlayerSettingsStore::PaletteName(board::Palette palette) {
  // Any value but ColorBlind is written as standard. A palette added to the enum needs a name here
  // and in PaletteNamed, or it would come back as Standard after a save.
  return palette == board::Palette::ColorBlind ? kColorBlind : kStandard;
}

std::optional<board::Palette> PlayerSettingsStore::PaletteNamed(std::string_view name) {
  if (name == kStandard) return board::Palette::Standard;
  if (name == kColorBlind) return board::Palette::ColorBlind;
  return std::nullopt;
}

bool PlayerSettingsStore::IsLanguageCode(std::string_view code) {
  std::size_t letters = 0;
  while (letters < code.size() && IsLower(code[letters])) ++letters;
  // The count stops at the first character that is not a lower-case letter: "pt-BR" gives 2 and
  // goes on, "english" gives 7 and is refused.
  if (letters < 2 || letters > 3) return false;
  // A bare code such as "de" ends here, which also keeps the index code[letters] below within the
  // text.
  if (letters == code.size()) return true;
  if (code[letters] != '-' && code[letters] != '_') return false;
  const std::string_view rest = code.substr(letters + 1);
  if (rest.size() < 2 || rest.size() > 4) return false;
  for (const char c : rest)
    if (!IsLetter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

}  // namespace persistence
