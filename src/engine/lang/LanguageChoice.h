#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which language the game speaks: the player's choice where there is one (--lang, ?lang=,
// the settings card), else the system's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on the
// desktop; the browser's navigator.languages arrive as LANGUAGE). A language without a
// catalogue is English, said in one log line.
class LanguageChoice {
 public:
  struct Language {
    std::string_view code;  // as the catalogue folder is named
    std::string_view name;  // in the language itself, for the settings card
  };
  // English first, then every language the game ships a catalogue for.
  static const std::vector<Language>& Known();

  // The known language a locale or language tag names: "de_AT.UTF-8", "pt-BR", "zh-Hans-CN",
  // "ja" (English: "en"); nothing for one the game does not speak, "C" and "POSIX" among them.
  static std::optional<std::string> Match(std::string_view tag);

  // The language for the environment variables read through get (nullptr: unset), with
  // the tag that could not be matched where nothing matched (empty when nothing was asked).
  struct Choice {
    std::string code = "en";
    std::string unmatched;
  };
  static Choice FromEnvironment(const std::function<const char*(const char*)>& get);
  // A code given by the player: the known language it names, or English with unmatched set.
  static Choice FromRequest(std::string_view tag);
};

}  // namespace engine
