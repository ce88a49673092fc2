/*
 * Checks how a wished-for language becomes one the game has. Match turns a single locale tag into
 * a known code or nothing. FromEnvironment asks a lookup function for the locale variables and
 * returns a code plus the wish it could not meet; FromRequest does the same for one explicit code.
 * English is the code when nothing fits. The lookup is passed in, so these tests don't depend on
 * the real environment.
 */
#include "engine/lang/LanguageChoice.h"

#include <gtest/gtest.h>

#include <map>

TEST(LanguageChoice, ATagNamesTheLanguageTheGameSpeaks) {
  // A null code means no match. Letter case, the separator and the encoding don't count. pt_PT
  // settles for pt_BR, but zh_TW, zh-Hant and zh-HK must not end up as zh_CN. The row deu shows
  // that starting with a known code is not enough.
  const std::vector<std::pair<const char*, const char*>> tags = {
      {"de", "de"},       {"de_DE.UTF-8", "de"},   {"de_AT@euro", "de"},   {"fr-CA", "fr"},
      {"FR_fr", "fr"},    {"es_MX.utf8", "es"},    {"it", "it"},           {"pt_BR", "pt_BR"},
      {"pt-BR", "pt_BR"}, {"pt_PT", "pt_BR"},      {"ru_RU.KOI8-R", "ru"}, {"pl", "pl"},
      {"tr_TR", "tr"},    {"ja_JP.UTF-8", "ja"},   {"ko-KR", "ko"},        {"zh_CN.GB2312", "zh_CN"},
      {"zh", "zh_CN"},    {"zh-Hans-CN", "zh_CN"}, {"zh_SG", "zh_CN"},     {"en_GB", "en"},
      {"en", "en"},       {"zh_TW", nullptr},      {"zh-Hant", nullptr},   {"zh-HK", nullptr},
      {"sv_SE", nullptr}, {"C", nullptr},          {"C.UTF-8", nullptr},   {"POSIX", nullptr},
      {"", nullptr},      {"-", nullptr},          {"deu", nullptr},
  };
  for (const auto& [tag, code] : tags) {
    const std::optional<std::string> match = engine::LanguageChoice::Match(tag);
    if (code) {
      EXPECT_EQ(match.value_or("(none)"), code) << tag;
    } else {
      // The streamed part runs only when the expectation fails, so match holds a value whenever it
      // is dereferenced.
      EXPECT_FALSE(match) << tag << " gave " << *match;
    }
  }
}

TEST(LanguageChoice, TheEnvironmentIsReadInGettextsOrder) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string code;
    // The wish that could not be met: sv:eo reports only its first entry, while C and POSIX count
    // as no wish and leave this empty.
    std::string unmatched;
  };
  const std::vector<Case> cases = {
      {{}, "en", ""},
      {{{"LANG", "de_DE.UTF-8"}}, "de", ""},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr", ""},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja", ""},
      {{{"LANGUAGE", "ko"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ko", ""},
      // The first language of the list that the game speaks; the browser's list arrives so.
      {{{"LANGUAGE", "sv:eo:pl:de"}, {"LANG", "de_DE.UTF-8"}}, "pl", ""},
      // A list with nothing the game speaks leaves it to the locale.
      {{{"LANGUAGE", "sv:eo"}, {"LANG", "tr_TR.UTF-8"}}, "tr", ""},
      {{{"LANGUAGE", "sv:eo"}}, "en", "sv"},
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "es_ES.UTF-8"}}, "es", ""},
      // LC_ALL, when set, is the locale even when it names no language the game speaks.
      {{{"LC_ALL", "sv_SE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "en", "sv_SE.UTF-8"},
      {{{"LANG", "C.UTF-8"}}, "en", ""},
      {{{"LC_ALL", "POSIX"}}, "en", ""},
      {{{"LANG", "en_US.UTF-8"}}, "en", ""},
      {{{"LANGUAGE", "en_GB:de"}}, "en", ""},
  };
  for (const Case& c : cases) {
    // Null stands for a variable that is not set, as with getenv, and differs from one set to "".
    // The pointer leads into the case's own map, which outlives the call.
    const auto get = [&c](const char* name) -> const char* {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    const engine::LanguageChoice::Choice choice = engine::LanguageChoice::FromEnvironment(get);
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    EXPECT_EQ(choice.code, c.code) << shown;
    EXPECT_EQ(choice.unmatched, c.unmatched) << shown;
  }
}

TEST(LanguageChoice, EveryKnownLanguageMatchesItsOwnCode) {
  for (const auto& language : engine::LanguageChoice::Known()) {
    EXPECT_EQ(engine::LanguageChoice::Match(language.code).value_or(""), language.code);
    EXPECT_FALSE(language.name.empty());
  }
  EXPECT_EQ(engine::LanguageChoice::FromRequest("xx").code, "en");
  EXPECT_EQ(engine::LanguageChoice::FromRequest("xx").unmatched, "xx");
  EXPECT_EQ(engine::LanguageChoice::FromRequest("ja").code, "ja");
}
