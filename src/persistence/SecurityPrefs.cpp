/*
 * Keeps values encrypted in a preference store, under names hashed from their keys. A write
 * appends the MD5 of the value, encrypts the whole with AES-CBC and stores it as Base64; a read
 * goes back through the same steps and gives empty text if one fails. The typed getters and
 * setters only convert to and from text around that pair. Key material, cached names and the
 * chosen store are static, and the key material is derived on first need unless Configure has run
 * before.
 */
#include "persistence/SecurityPrefs.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/core/FloatText.h"
#include "engine/io/PreferenceStore.h"

namespace persistence {
namespace {

// Part of the derivation: another count gives other keys and other entry names, and what is
// already stored could no longer be found or read.
constexpr int kIterations = 1000;

// Takes text that is one whole number and nothing else: "12" gives 12, while "12x", "+5", empty
// text and a number too large for the type give nothing, which lets the getters use their default.
template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  Integer value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string SecurityPrefs::_saltForKey;
engine::Crypto::AesKey SecurityPrefs::_keys{};
engine::Crypto::AesIv SecurityPrefs::_iv{};
bool SecurityPrefs::s_HasKeyMaterial = false;
engine::PreferenceStore* SecurityPrefs::s_Store = nullptr;
// Hashed names by plain key, so that each key is hashed once per salt. The transparent comparison
// lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>> SecurityPrefs::s_Names;

void SecurityPrefs::Configure(const SecureStoreSettings& settings) {
  using engine::Crypto;
  const auto saltBytes =
      Crypto::Pbkdf2HmacSha1(Crypto::BytesOf(settings.firstPassPhrase), settings.salt, kIterations, blockSize / 8);
  _saltForKey = Crypto::Base64Encode(saltBytes);
  // Cached names were made with the former salt and would lead to the wrong entries.
  s_Names.clear();

  // Key and initialisation vector are consecutive stretches of one PBKDF2 output stream.
  const auto material = Crypto::Pbkdf2HmacSha1(Crypto::BytesOf(settings.secondPassPhrase), settings.salt, kIterations,
                                               _keys.size() + _iv.size());
  // The key takes the front of the stream and the vector the bytes right after it. A change in
  // this order or in either size makes stored entries unreadable.
  std::copy_n(material.begin(), _keys.size(), _keys.begin());
  std::copy_n(material.begin() + static_cast<std::ptrdiff_t>(_keys.size()), _iv.size(), _iv.begin());
  // From here on EnsureKeyMaterial returns at once, so settings given by an explicit call are not
  // replaced by those of the file.
  s_HasKeyMaterial = true;
}

// The store is borrowed and must live as long as it is in use; null goes back to the default
// store.
void SecurityPrefs::UseStore(engine::PreferenceStore* store) { s_Store = store; }

void SecurityPrefs::EnsureKeyMaterial() {
  if (s_HasKeyMaterial) return;
  auto loaded = SecureStoreSettings::Load(SecureStoreSettings::PackagedPath());
  if (const auto* problem = std::get_if<std::string>(&loaded)) {
    // The shipped values are the defaults, so the entries already written stay readable.
    engine::Debug::LogError(*problem + ": using the built-in secure store settings");
    // This also marks the key material as present, so a bad file is read and logged once and not
    // at every access.
    Configure(SecureStoreSettings::Defaults());
    return;
  }
  Configure(std::get<SecureStoreSettings>(loaded));
}

engine::PreferenceStore& SecurityPrefs::Store() {
  return s_Store != nullptr ? *s_Store : engine::PreferenceStore::Default();
}

std::string SecurityPrefs::MakeHash(std::string_view text) { return engine::Crypto::Md5Hex(text); }

std::optional<engine::Crypto::Bytes> SecurityPrefs::Encrypt(std::span<const std::uint8_t> plain) {
  // Must come before _keys and _iv are used, which hold only zeros until Configure has run.
  EnsureKeyMaterial();
  return engine::Crypto::AesCbcEncrypt(plain, _keys, _iv);
}

std::optional<engine::Crypto::Bytes> SecurityPrefs::Decrypt(std::span<const std::uint8_t> cipher) {
  EnsureKeyMaterial();
  return engine::Crypto::AesCbcDecrypt(cipher, _keys, _iv);
}

std::string SecurityPrefs::Encrypt(std::string_view text) {
  const auto cipher = Encrypt(engine::Crypto::BytesOf(text));
  // Empty text means failure. SetSecurityValue can rely on that because its plain text holds at
  // least the hash, even for an empty value.
  return cipher ? engine::Crypto::Base64Encode(*cipher) : std::string();
}

std::optional<std::string> SecurityPrefs::Decrypt(std::string_view base64) {
  const auto cipher = engine::Crypto::Base64Decode(base64);
  if (!cipher) return std::nullopt;
  const auto plain = Decrypt(*cipher);
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

std::string SecurityPrefs::StoredName(std::string_view key) { return NameOf(key); }

// The reference points into s_Names. A std::map keeps it valid while other names are added, but
// Configure clears the map and ends it.
const std::string& SecurityPrefs::NameOf(std::string_view key) {
  EnsureKeyMaterial();
  if (const auto found = s_Names.find(key); found != s_Names.end()) return found->second;
  std::string salted(key);
  salted += _saltForKey;
  return s_Names.emplace(std::string(key), MakeHash(salted)).first->second;
}

const std::string& SecurityPrefs::SaltForKey() {
  EnsureKeyMaterial();
  return _saltForKey;
}

void SecurityPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
  std::string plain;
  plain.reserve(value.size() + _hashLen);
  plain.append(value);
  // The hash covers the value alone and goes last: "5" becomes that character followed by the 32
  // hexadecimal digits of its MD5. GetSecurityValue cuts the text at the same place.
  engine::Crypto::AppendHex(plain, engine::Crypto::Md5(engine::Crypto::BytesOf(value)));
  const std::string stored = Encrypt(plain);
  if (stored.empty()) {
    engine::Debug::LogError("secure store: encryption failed, value not stored");
    // An earlier value under this key stays as it was.
    return;
  }
  Store().SetString(NameOf(key), stored);
}

// Empty text is the single answer for a missing entry, one that does not decrypt, one too short
// for a hash and one whose hash differs. A stored empty value looks the same.
std::string SecurityPrefs::GetSecurityValue(std::string_view key) {
  const std::string text = Store().GetString(NameOf(key));
  if (text.empty()) return {};
  const std::optional<std::string> plain = Decrypt(text);
  // The length is tested before the subtraction below, which would wrap around for a shorter text.
  if (!plain || plain->size() < _hashLen) return {};
  const std::string_view whole(*plain);
  const std::string_view value = whole.substr(0, whole.size() - _hashLen);
  const std::string_view hash = whole.substr(whole.size() - _hashLen);
  // Compared as text, so MakeHash and the AppendHex of the write must agree on the case of the
  // digits.
  if (MakeHash(value) != hash) return {};
  // The views point into plain, which ends with this call, so the value is copied out.
  return std::string(value);
}

// The cached name may stay, as it depends on the key and the salt and not on the entry.
void SecurityPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(NameOf(key)); }

// Asks the store to drop everything, with no filter for entries written through this class.
void SecurityPrefs::DeleteAll() { Store().DeleteAll(); }

bool SecurityPrefs::Save() { return Store().Flush(); }

std::string SecurityPrefs::SaveProblem() { return Store().SaveProblem(); }

void SecurityPrefs::SetInt(std::string_view key, std::int32_t value) { SetSecurityValue(key, std::to_string(value)); }

void SecurityPrefs::SetLong(std::string_view key, std::int64_t value) { SetSecurityValue(key, std::to_string(value)); }

void SecurityPrefs::SetFloat(std::string_view key, float value) { SetSecurityValue(key, engine::FloatText(value)); }

void SecurityPrefs::SetString(std::string_view key, std::string_view value) { SetSecurityValue(key, value); }

std::int32_t SecurityPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  // The range is that of the type asked for: 3000000000 written by SetLong reads back through
  // GetLong, but gives the default here.
  return ParseInteger<std::int32_t>(GetSecurityValue(key)).value_or(defaultValue);
}

std::int64_t SecurityPrefs::GetLong(std::string_view key, std::int64_t defaultValue) {
  return ParseInteger<std::int64_t>(GetSecurityValue(key)).value_or(defaultValue);
}

float SecurityPrefs::GetFloat(std::string_view key, float defaultValue) {
  return engine::ParseFloat(GetSecurityValue(key)).value_or(defaultValue);
}

std::string SecurityPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::string text = GetSecurityValue(key);
  return text.empty() ? std::string(defaultValue) : text;
}

// Runs the full read with decryption and hash check, so it costs as much as getting the value.
bool SecurityPrefs::HasKey(std::string_view key) { return !GetSecurityValue(key).empty(); }

}  // namespace persistence
