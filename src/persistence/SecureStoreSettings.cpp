/*
 * Reads the two pass phrases and the salt of the encrypted store from a JSON file. Load fetches
 * the text and hands it to Parse, which checks the fields in turn and stops at the first fault.
 * The result is either complete settings or an error text, so a caller must ask the variant which
 * one it holds before using it.
 */
#include "persistence/SecureStoreSettings.h"

#include <algorithm>
#include <optional>

#include "engine/io/AssetFolder.h"
#include "engine/io/Crypto.h"
#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace persistence {
namespace {

constexpr std::size_t kPassPhraseLength = 32;

// Empty text passes, as no character breaks the rule; ReadLowercaseHex therefore compares the
// length as well.
bool IsLowercaseHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string FieldError(std::string_view fileName, std::string_view field, std::string_view rule) {
  return std::string(fileName) + ": field \"" + std::string(field) + "\" " + std::string(rule);
}

// A missing field, a value that is not a string, a wrong length and a wrong character all give
// nothing, so the caller's message states the whole rule instead of the cause.
std::optional<std::string> ReadLowercaseHex(const engine::Json& record, std::string_view field, std::size_t length) {
  const auto found = record.find(field);
  if (found == record.end() || !found->is_string()) return std::nullopt;
  // get_ref throws for a value of another type, so it has to come after the is_string test.
  const auto& text = found->get_ref<const std::string&>();
  if (text.size() != length || !IsLowercaseHex(text)) return std::nullopt;
  return text;
}

}  // namespace

// SecurityPrefs falls back on these when the file cannot be used. Change them only together with
// the file, or a failed load would derive other keys than the stored entries were written with.
SecureStoreSettings SecureStoreSettings::Defaults() {
  return {"21adac1234c068245a660842b8d471ff",
          "b6d5c1cbaceeaba3c442dd96570221f0",
          {0x64, 0x8a, 0x4b, 0x24, 0x4c, 0xa8, 0x4c, 0x4f}};
}

std::filesystem::path SecureStoreSettings::PackagedPath() {
  return engine::AssetFolder::Configs() / "secure_store.json";
}

std::variant<SecureStoreSettings, std::string> SecureStoreSettings::Load(const std::filesystem::path& file) {
  std::string error;
  const auto text = engine::TextFile::Read(file, error);
  if (!text) return error;
  return Parse(*text, file.string());
}

std::variant<SecureStoreSettings, std::string> SecureStoreSettings::Parse(std::string_view text,
                                                                          std::string_view fileName) {
  const std::optional<engine::Json> record = engine::JsonParse(text);
  if (!record) return std::string(fileName) + ": not valid JSON";
  if (!record->is_object()) return std::string(fileName) + ": must hold one JSON object";

  SecureStoreSettings settings;
  const auto rule = "must be " + std::to_string(kPassPhraseLength) + " lowercase hexadecimal characters";
  const auto first = ReadLowercaseHex(*record, "firstPassPhrase", kPassPhraseLength);
  if (!first) return FieldError(fileName, "firstPassPhrase", rule);
  const auto second = ReadLowercaseHex(*record, "secondPassPhrase", kPassPhraseLength);
  if (!second) return FieldError(fileName, "secondPassPhrase", rule);
  // Two characters stand for one byte, so 8 bytes need 16. The message below spells out both
  // numbers and must follow any change of the array's size.
  const auto salt = ReadLowercaseHex(*record, "salt", settings.salt.size() * 2);
  if (!salt) return FieldError(fileName, "salt", "must be 16 lowercase hexadecimal characters (8 bytes)");

  settings.firstPassPhrase = *first;
  settings.secondPassPhrase = *second;
  const auto saltBytes = engine::Crypto::FromHex(*salt);
  // The check above let through exactly 16 hexadecimal characters, which make the 8 bytes that
  // salt has room for. A looser check would let this copy run past the array.
  std::copy(saltBytes->begin(), saltBytes->end(), settings.salt.begin());
  return settings;
}

}  // namespace persistence
