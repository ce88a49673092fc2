/*
 * Holds the one language in use for the whole process and answers text lookups from it. Each
 * change goes through Use, which replaces code and catalogue together and then moves the
 * generation on. The Tr functions read whatever catalogue is current at the call and fall back to
 * the English they were given.
 */
#include "engine/lang/Translation.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/io/AssetFolder.h"
#include "engine/io/TextFile.h"

namespace engine {
namespace {

struct Spoken {
  std::string language = "en";
  MessageCatalogue catalogue;
  std::uint32_t generation = 0;
};

// Built on the first call, so a lookup made during static initialisation already finds English
// with an empty catalogue.
Spoken& Now() {
  static Spoken spoken;
  return spoken;
}

}  // namespace

const std::string& Translation::Language() { return Now().language; }

const MessageCatalogue& Translation::Catalogue() { return Now().catalogue; }

std::uint32_t Translation::Generation() { return Now().generation; }

void Translation::Use(std::string code, MessageCatalogue catalogue) {
  Spoken& now = Now();
  now.language = std::move(code);
  now.catalogue = std::move(catalogue);
  // Moves even when the same language is set again.
  ++now.generation;
}

bool Translation::Load(const std::string& code, const std::filesystem::path& folder) {
  if (code == "en") {
    Use("en", MessageCatalogue());
    return true;
  }
  const std::filesystem::path file = folder / code / "LC_MESSAGES" / "numrise.mo";
  std::string error;
  const std::optional<std::string> bytes = TextFile::Read(file, error);
  std::optional<MessageCatalogue> catalogue;
  if (bytes) {
    catalogue = MessageCatalogue::Parse(*bytes, error);
    // Only a parse error gets the path put in front here; a read error is logged as TextFile words
    // it.
    if (!catalogue) error = file.string() + ": " + error;
  }
  if (!catalogue) {
    Debug::LogError("language " + code + ": " + error + "; the game speaks English");
    // The language spoken before is not kept: a failed load replaces it too.
    Use("en", MessageCatalogue());
    return false;
  }
  Use(code, std::move(*catalogue));
  return true;
}

std::filesystem::path Translation::PackagedFolder() { return AssetFolder::Data() / "locale"; }

void Translation::Reset() { Use("en", MessageCatalogue()); }

std::string Tr(std::string_view text) { return TrC({}, text); }

std::string TrC(std::string_view context, std::string_view text) {
  const std::optional<std::string_view> found = Translation::Catalogue().Find(context, text);
  return std::string(found ? *found : text);
}

std::string TrN(std::string_view singular, std::string_view plural, std::uint64_t n) {
  // The singular alone is the key; the plural serves only the English fallback, where 0 takes the
  // plural.
  if (const auto found = Translation::Catalogue().FindPlural({}, singular, n)) return std::string(*found);
  return std::string(n == 1 ? singular : plural);
}

}  // namespace engine
