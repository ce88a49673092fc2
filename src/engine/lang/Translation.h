#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/lang/MessageCatalogue.h"

namespace engine {

// The language the game speaks now and its catalogue. Every text a player sees is looked
// up through Tr and its kin at the moment it is shown, so a change of language takes
// effect at the next text set, and labels made earlier follow it (TextLabel keeps the
// English text it was given and looks it up again when generation() moves).
class Translation {
 public:
  // The code of the language the game speaks: "en" or one that LanguageChoice knows.
  static const std::string& Language();
  static const MessageCatalogue& Catalogue();
  // Counts every change of language.
  static std::uint32_t Generation();

  // Speaks the language of code with the catalogue given ("en": an empty one).
  static void Use(std::string code, MessageCatalogue catalogue);
  // Reads the catalogue of code from folder (<folder>/<code>/LC_MESSAGES/numrise.mo) and
  // speaks it; English, with one log line saying why, where that file is missing or bad.
  static bool Load(const std::string& code, const std::filesystem::path& folder);
  // Where the compiled catalogues are: the data folder's locale/.
  static std::filesystem::path PackagedFolder();
  // English again.
  static void Reset();
};

// The text in the language spoken now (English as given, where the catalogue has none).
std::string Tr(std::string_view text);
// The same, in a context that tells apart equal English texts meaning different things.
std::string TrC(std::string_view context, std::string_view text);
// The plural form for n in the language spoken now.
std::string TrN(std::string_view singular, std::string_view plural, std::uint64_t n);
// Marks a text for the catalogue without translating it: a table of texts looked up later.
constexpr const char* TrLater(const char* text) { return text; }

}  // namespace engine
