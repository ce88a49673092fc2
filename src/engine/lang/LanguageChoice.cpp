#include "engine/lang/LanguageChoice.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string_view> Parts(std::string_view tag) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= tag.size()) {
    std::size_t end = tag.find_first_of("_-", at);
    if (end == std::string_view::npos) end = tag.size();
    parts.push_back(tag.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

}  // namespace

const std::vector<LanguageChoice::Language>& LanguageChoice::Known() {
  static const std::vector<Language> known = {
      {"en", "English"},  {"de", "Deutsch"},  {"es", "Español"},
      {"fr", "Français"}, {"it", "Italiano"}, {"pt_BR", "Português (Brasil)"},
      {"ru", "Русский"},  {"pl", "Polski"},   {"tr", "Türkçe"},
      {"ja", "日本語"},   {"ko", "한국어"},   {"zh_CN", "简体中文"},
  };
  return known;
}

std::optional<std::string> LanguageChoice::Match(std::string_view tag) {
  // A locale's encoding and modifier say nothing of its language: de_DE.UTF-8@euro is de_DE.
  tag = tag.substr(0, tag.find_first_of(".@"));
  const std::vector<std::string_view> parts = Parts(tag);
  const std::string language = Lower(parts.front());
  if (language.empty() || language == "c" || language == "posix") return std::nullopt;
  if (language == "zh") {
    // Traditional Chinese is a script of its own: a reader of it is not given the
    // simplified one unasked.
    for (std::size_t i = 1; i < parts.size(); ++i) {
      const std::string part = Upper(parts[i]);
      if (part == "HANT" || part == "TW" || part == "HK" || part == "MO") return std::nullopt;
    }
    return "zh_CN";
  }
  // The game's Portuguese is Brazil's, which a reader from anywhere else reads too.
  if (language == "pt") return "pt_BR";
  for (const Language& known : Known()) {
    if (known.code == language) return std::string(known.code);
  }
  return std::nullopt;
}

LanguageChoice::Choice LanguageChoice::FromEnvironment(const std::function<const char*(const char*)>& get) {
  Choice choice;
  const auto value = [&get](const char* name) {
    const char* text = get(name);
    return std::string_view(text ? text : "");
  };
  // LANGUAGE is a list in order of preference, "fr:de"; the first the game speaks wins.
  const std::string_view list = value("LANGUAGE");
  std::size_t at = 0;
  while (at < list.size()) {
    std::size_t end = list.find(':', at);
    if (end == std::string_view::npos) end = list.size();
    const std::string_view entry = list.substr(at, end - at);
    if (const auto code = Match(entry)) {
      choice.code = *code;
      choice.unmatched.clear();
      return choice;
    }
    if (choice.unmatched.empty()) choice.unmatched = std::string(entry);
    at = end + 1;
  }
  // Else the locale for messages: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view locale = value(name);
    if (locale.empty()) continue;
    if (const auto code = Match(locale)) {
      choice.code = *code;
      choice.unmatched.clear();
    } else if (choice.unmatched.empty()) {
      const std::string bare = Upper(locale.substr(0, locale.find_first_of(".@")));
      // "C" and "POSIX" ask for no language at all: English, and nothing to say.
      if (bare != "C" && bare != "POSIX") choice.unmatched = std::string(locale);
    }
    return choice;
  }
  return choice;
}

LanguageChoice::Choice LanguageChoice::FromRequest(std::string_view tag) {
  Choice choice;
  if (const auto code = Match(tag)) {
    choice.code = *code;
  } else {
    choice.unmatched = std::string(tag);
  }
  return choice;
}

}  // namespace engine
